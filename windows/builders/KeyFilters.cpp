/*
 * Refuses unwanted keys in single-line boxes before the box handles them. Each public function
 * installs a KeyFilter that the box owns as its child; eventFilter returns true to swallow a key
 * press and false to let the box type it.
 */
#include "windows/builders/KeyFilters.h"

#include "platform/Numbers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace lignovar {
namespace {

enum class Accepted { Decimal, Digits, LettersOrDigits };

class KeyFilter final : public QObject {
public:
    KeyFilter(QLineEdit* box, Accepted accepted) : QObject(box), box_(box), accepted_(accepted) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys that type nothing, and control characters, are control keys.
        if (typed.isEmpty() || typed.front().category() == QChar::Other_Control)
            return false;
        // A press that carries several characters is refused whole, even when they are all digits.
        if (typed.size() != 1)
            return true;
        const QChar key = typed.front();
        if (key.isDigit())
            return false;
        switch (accepted_) {
        case Accepted::Decimal:
            // The insert replaces any selected text, as typing would. The key itself is then
            // swallowed like any refused key, so only the separator arrives.
            if (key == QLatin1Char('.') || key == QLatin1Char(','))
                box_->insert(QString(Numbers::decimalSeparator()));
            return true;
        case Accepted::Digits: return true;
        case Accepted::LettersOrDigits: return !key.isLetter();
        }
        return true;
    }

private:
    QLineEdit* box_;
    Accepted accepted_;
};

void install(QLineEdit* box, Accepted accepted) { box->installEventFilter(new KeyFilter(box, accepted)); }

} // namespace

void filterDecimalKeys(QLineEdit* box) { install(box, Accepted::Decimal); }

void filterDigitKeys(QLineEdit* box) { install(box, Accepted::Digits); }

void filterLetterOrDigitKeys(QLineEdit* box) { install(box, Accepted::LettersOrDigits); }

} // namespace lignovar
