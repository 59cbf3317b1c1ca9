#include "cli/PdfOutput.h"

#include "cli/CommandSupport.h"
#include "drawing/ReportPages.h"
#include "platform/Failure.h"

namespace lignovar::cli {

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's notice about a missing runtime folder (XDG_RUNTIME_DIR, usual in
// batch sessions) says nothing about the run: only the messages of the
// program go to standard error.
void droppingRuntimeFolderNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

std::unique_ptr<QGuiApplication> startingPageDrawing(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(droppingRuntimeFolderNotices);
    return std::make_unique<QGuiApplication>(argc, argv);
}

int exportingPdf(const std::optional<QString>& fileName, const std::function<ReportDocument()>& document)
{
    if (!fileName)
        return Printed;
    const bool written = guarded(QStringLiteral("Error: TextForm::SavePdfButton_Click   "), false, [&] {
        SavingReportPdf(*fileName, document());
        return true;
    });
    return written ? Printed : Usage;
}

} // namespace lignovar::cli
