#pragma once
// What every front end (the working windows, lignovar-cli) reads alike from
// its inputs: the text of a data file as a data box holds it, and an area
// typed in hectares or square metres.

#include <QByteArray>
#include <QString>

namespace lignovar {

// Square metres in one hectare.
inline constexpr double SquareMetresPerHectare = 10000;

// The text of a data file's bytes: UTF-8 (a byte-order mark dropped), or
// Latin-1 when the bytes are not UTF-8, as older field files often are; line
// breaks (CR LF, CR) become line feeds, as a data box holds them.
QString decodingDataText(const QByteArray& bytes);

// Hectares of a typed area: the text read as a regional decimal number,
// divided by 10000 when squareMetres; 0 when it is empty or not a number.
double readingAreaText(const QString& text, bool squareMetres);

} // namespace lignovar
