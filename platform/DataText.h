#pragma once
// The text of a data box or of a data file as the loaders read it: UTF-8
// bytes, cut into lines and fields in place, without a UTF-16 copy of the
// whole text.

#include <QByteArray>
#include <QString>

#include <string_view>

namespace lignovar {

class DataText {
public:
    DataText() = default;
    // The text of a data box.
    DataText(const QString& text) : utf8_(text.toUtf8()) {}

    // A data file's bytes as decodingDataText reads them: UTF-8 (a
    // byte-order mark dropped), or Latin-1 when the bytes are not UTF-8.
    // Line breaks stay as they are: every reader of a data text knows LF,
    // CR LF and CR.
    static DataText fromFileBytes(QByteArray bytes);

    std::string_view utf8() const { return {utf8_.constData(), static_cast<size_t>(utf8_.size())}; }
    bool isEmpty() const { return utf8_.isEmpty(); }
    QString toString() const { return QString::fromUtf8(utf8_); }

private:
    QByteArray utf8_;
};

} // namespace lignovar
