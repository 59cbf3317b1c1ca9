#pragma once
// Shared pieces of the area tests: names of table rows and the loading
// message every reading and conversion failure starts with.

#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace lignovar::testing {

inline const QString loadingEnglish = QStringLiteral(
    "Error on method  of loading of coordinates. Assurez vous de correct format des données entrées. Erreur:   ");
inline const QString loadingFrench = QStringLiteral(
    "Erreur sur la méthode de chargement des coordonnées. Make sure the correct data format entries. Erreur:   ");

// Test-name suffix of a named table row: letters and digits kept, every other
// run of characters turned into one underscore.
inline std::string caseName(const char* name)
{
    std::string out;
    for (const char* c = name; *c; ++c) {
        const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (alnum)
            out.push_back(*c);
        else if (!out.empty() && out.back() != '_')
            out.push_back('_');
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

// Every box of the area computation is plain: OK only, no caption, no icon.
inline void expectPlainBoxes(const ScriptedPlatform& platform)
{
    for (const MessageRecord& message : platform.messages) {
        EXPECT_EQ(message.caption, QString()) << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageIcon::None) << message.text.toStdString();
        EXPECT_EQ(message.buttons, MessageButtons::Ok) << message.text.toStdString();
    }
}

} // namespace lignovar::testing
