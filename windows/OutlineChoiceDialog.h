#pragma once
// The choice among the outlines of a GPS or GIS file that holds several
// (placemarks, features, parts of a multi-part feature): one line each, as
// the area window's Select File lists them; OK takes the chosen one.

#include <QDialog>
#include <QStringList>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace lignovar {

class OutlineChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // fileName: the file's name, shown in the question; outlines: one
    // description each, in file order.
    OutlineChoiceDialog(QWidget* parent, const QString& fileName, const QStringList& outlines);

    QLabel* OutlineChoiceLabel;
    QListWidget* OutlineChoiceList;
    QDialogButtonBox* OutlineChoiceButtons;

    // Shows the dialog modal; the 0-based position of the chosen outline, or
    // nothing when cancelled.
    std::optional<int> choosing();
};

} // namespace lignovar
