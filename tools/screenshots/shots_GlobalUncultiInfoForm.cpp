// The bushland window: as it opens, filled with examples/bushland-inventory.txt
// in square metres, and the result window of a Compute on that inventory,
// with its chart of the plots.

#include "tools/screenshots/Shots.h"

#include "windows/GlobalUncultiInfoForm.h"
#include "windows/TextForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace lignovar::shots {
namespace {

QString inventory()
{
    QFile file(QStringLiteral(LIGNOVAR_SOURCE_DIR "/examples/bushland-inventory.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// 12.5 ha of land in square metres, plots of 0.01 ha.
void filling(GlobalUncultiInfoForm& window)
{
    window.PlacetextBox->setText(QStringLiteral("Lot 14, rang Saint-Édouard"));
    window.SqMetreradioButton->setChecked(true);
    window.AreaTextBox->setText(QStringLiteral("125000"));
    window.PlotAreaBox->setText(QStringLiteral("0.01"));
    window.DiamHeightRichTextBox->setPlainText(inventory());
}

QImage opening()
{
    GlobalUncultiInfoForm window;
    return grabWindow(window);
}

QImage filled()
{
    GlobalUncultiInfoForm window;
    filling(window);
    return grabWindow(window);
}

QImage results()
{
    GlobalUncultiInfoForm window;
    filling(window);
    window.Calculatebutton_Click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TextForm*>(widget); form && form->isVisible())
            return grabWindow(*form);
    return {};
}

const Registrar openingShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm"), opening)};
const Registrar filledShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm-inventory"), filled)};
const Registrar resultShots{bothLanguages(QStringLiteral("GlobalUncultiInfoForm-results"), results)};

} // namespace
} // namespace lignovar::shots
