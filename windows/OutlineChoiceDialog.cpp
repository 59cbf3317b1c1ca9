/*
 * Asks the user to pick one of several outlines and returns its position. The constructor fills
 * the list in the order given, so a row number is also the index into the caller's outlines;
 * choosing() then runs the dialog and turns the result into that index or nothing.
 */
#include "windows/OutlineChoiceDialog.h"

#include "reference/BiomassUtilities.h"
#include "windows/builders/Controls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lignovar {

OutlineChoiceDialog::OutlineChoiceDialog(QWidget* parent, const QString& fileName, const QStringList& outlines)
        : QDialog(parent)
{
    setWindowTitle(choose(u"Choose an outline", u"Choisir un contour"));
    OutlineChoiceLabel = named(new QLabel(choose(u"The file %1 holds %2 outlines. Which one gives the area?",
                                                 u"Le fichier %1 contient %2 contours. Lequel donne la surface ?")
                                              .arg(fileName)
                                              .arg(outlines.size()),
                                          this),
                               "OutlineChoiceLabel");
    OutlineChoiceLabel->setWordWrap(true);
    OutlineChoiceList = named(new QListWidget(this), "OutlineChoiceList");
    OutlineChoiceList->addItems(outlines);
    // Preselects the first outline, so pressing OK at once gives 0. With an empty list no row
    // becomes current.
    OutlineChoiceList->setCurrentRow(0);
    OutlineChoiceList->setAccessibleName(choose(u"Outlines", u"Contours"));
    // Repeats the question for screen readers, so the label must already have its text.
    OutlineChoiceList->setAccessibleDescription(OutlineChoiceLabel->text());
    OutlineChoiceButtons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "OutlineChoiceButtons");
    connect(OutlineChoiceButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(OutlineChoiceButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click counts as choosing the row and pressing OK.
    connect(OutlineChoiceList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OutlineChoiceLabel);
    layout->addWidget(OutlineChoiceList, 1);
    layout->addWidget(OutlineChoiceButtons);
    // At least 560 x 300: a hint of 480 x 340 gives 560 x 340.
    resize(sizeHint().expandedTo(QSize(560, 300)));
}

std::optional<int> OutlineChoiceDialog::choosing()
{
    // The row test covers OK with nothing selected, where currentRow() is -1.
    if (exec() != QDialog::Accepted || OutlineChoiceList->currentRow() < 0)
        return std::nullopt;
    return OutlineChoiceList->currentRow();
}

} // namespace lignovar
