// The Qt platform services: message boxes built from their records, file
// dialog filters, and Qt's own texts in the chosen language.

#include "tests/windows/WindowTest.h"

#include "windows/builders/ButtonImages.h"
#include "windows/services/QtPlatform.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

namespace lignovar::testing {
namespace {

struct FilterCase {
    const char* name;
    QString callers;
    QString qt;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, CallersFilterBecomesQtFilter) { EXPECT_EQ(toQtFilter(GetParam().callers), GetParam().qt); }

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    ::testing::Values(FilterCase{"OpenDialog", "txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|All Files (*.*)|*.*",
                                 "txt files(*.txt);;CSV files (*.csv);;All Files (*.*) (*)"},
                      FilterCase{"SaveDialog", "txt files(*.txt)| *.txt", "txt files(*.txt)"},
                      FilterCase{"LabelWithoutPatterns", "Text|*.txt", "Text (*.txt)"},
                      FilterCase{"SeveralPatterns", "Data files|*.txt;*.csv", "Data files (*.txt *.csv)"},
                      FilterCase{"LabelNamingOtherPatterns", "Text (*.text)|*.txt", "Text (*.text) (*.txt)"},
                      FilterCase{"LabelWithoutItsPattern", "Orphan", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
    const char* name;
    MessageRecord record;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTest : public WindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, BoxFollowsItsRecord)
{
    const BoxCase& row = GetParam();
    const auto box = makeMessageBox(row.record);

    EXPECT_EQ(box->text(), row.record.text);
    EXPECT_EQ(box->windowTitle(), row.record.caption);
    EXPECT_EQ(box->icon(), row.icon);
    std::vector<QMessageBox::StandardButton> buttons;
    for (QAbstractButton* button : box->buttons())
        buttons.push_back(box->standardButton(button));
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, row.buttons);
    EXPECT_EQ(box->standardButton(box->defaultButton()), row.defaultButton);
    EXPECT_EQ(box->standardButton(box->escapeButton()), row.escapeButton);
}

// QMessageBox::StandardButton values in increasing order: Ok < Yes < No < Cancel.
INSTANTIATE_TEST_SUITE_P(
    Records, MessageBoxTest,
    ::testing::Values(
        BoxCase{"Plain",
                {"N value is invalid", "", MessageIcon::None, MessageButtons::Ok, DefaultButton::Button1},
                QMessageBox::NoIcon,
                {QMessageBox::Ok},
                QMessageBox::Ok,
                QMessageBox::Ok},
        BoxCase{"Warning",
                {"line 3", "Data error", MessageIcon::Warning, MessageButtons::Ok, DefaultButton::Button1},
                QMessageBox::Warning,
                {QMessageBox::Ok},
                QMessageBox::Ok,
                QMessageBox::Ok},
        BoxCase{"QuestionYes",
                {"Go on?", "Question", MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button1},
                QMessageBox::Question,
                {QMessageBox::Yes, QMessageBox::No},
                QMessageBox::Yes,
                QMessageBox::No},
        BoxCase{"QuestionNo",
                {"Go on?", "Question", MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button2},
                QMessageBox::Question,
                {QMessageBox::Yes, QMessageBox::No},
                QMessageBox::No,
                QMessageBox::No},
        BoxCase{
            "OkCancel",
            {"Tree:  4", "Number of stems", MessageIcon::Question, MessageButtons::OkCancel, DefaultButton::Button1},
            QMessageBox::Question,
            {QMessageBox::Ok, QMessageBox::Cancel},
            QMessageBox::Ok,
            QMessageBox::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ToolkitTextsFollowTheLanguage)
{
    const MessageRecord question{QStringLiteral("?"), QString(), MessageIcon::Question, MessageButtons::YesNo};
    const MessageRecord stems{QStringLiteral("?"), QString(), MessageIcon::Question, MessageButtons::OkCancel};

    useToolkitLanguage(QStringLiteral("Francais"));
    auto box = makeMessageBox(question);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&Non"));
    EXPECT_EQ(makeMessageBox(stems)->button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));

    useToolkitLanguage(QStringLiteral("English"));
    box = makeMessageBox(question);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(makeMessageBox(stems)->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// --- Button pictures -------------------------------------------------------------

TEST_F(WindowTest, ButtonPicturesAreDrawn)
{
    for (const QString& path : {BackImagePath, HelpImagePath}) {
        SCOPED_TRACE(path.toStdString());
        const QIcon icon = loadImage(path, QStringLiteral("error: test:   "));
        ASSERT_FALSE(icon.isNull());
        const QImage picture = icon.pixmap(32, 32).toImage();
        EXPECT_EQ(qAlpha(picture.pixel(16, 16)), 255) << "the middle of the picture is painted";
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the corners are transparent";
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(WindowTest, MissingPictureIsReportedAndGivesNoIcon)
{
    const QIcon icon = loadImage(QStringLiteral(":/images/missing.svg"),
                                 QStringLiteral("error: OptionCalculForm::InitializeComponent:   "));

    EXPECT_TRUE(icon.isNull());
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("error: OptionCalculForm::InitializeComponent:   "
                                                             "cannot load the image :/images/missing.svg")});
}

} // namespace
} // namespace lignovar::testing
