// The custom equation editor: empty, as the bushland window opens it, and
// built for an unknown species code with form 7 chosen, as the loader opens
// it.

#include "tools/screenshots/Shots.h"

#include "windows/CustomizeEqForm.h"

#include <QLineEdit>
#include <QRadioButton>

namespace lignovar::shots {
namespace {

QImage empty()
{
    CustomizeEqForm window;
    return grabWindow(window);
}

QImage forUnknownCode()
{
    CustomizeEqForm window(QStringLiteral("PIB"));
    window.Eq7Button->setChecked(true);
    window.mmDiamUnitButton->setChecked(true);
    const char* values[] = {"-2.5", "2.1", "0.4", "1.2", "0.05"};
    for (size_t i = 0; i < 5; ++i)
        window.parameterBoxes()[i]->setText(QString::fromLatin1(values[i]));
    return grabWindow(window);
}

const Registrar emptyShots{bothLanguages(QStringLiteral("CustomizeEqForm"), empty)};
const Registrar codeShots{bothLanguages(QStringLiteral("CustomizeEqForm-code"), forUnknownCode)};

} // namespace
} // namespace lignovar::shots
