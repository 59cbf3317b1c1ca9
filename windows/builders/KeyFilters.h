#pragma once
// Key filters of the single-line boxes: they act on typed keys only, so
// pasted text is never filtered. Control keys (backspace, arrows, Ctrl+V and
// the like) always pass.

class QLineEdit;

namespace lignovar {

// Decimal digits pass; a typed "." or "," is replaced by the regional
// decimal separator and passes; every other key is refused (the minus sign
// included).
void filterDecimalKeys(QLineEdit* box);

// Decimal digits pass; every other key is refused.
void filterDigitKeys(QLineEdit* box);

// Letters and decimal digits pass; every other key is refused (blanks and
// hyphens included).
void filterLetterOrDigitKeys(QLineEdit* box);

} // namespace lignovar
