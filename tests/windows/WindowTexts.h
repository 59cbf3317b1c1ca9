#pragma once
// Checks of the texts a window shows: its controls found by name, and the
// help texts as stored in the source tree.

#include "tests/support/LignovarTest.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace lignovar::testing {

// The text a button or label shows, or the title of a group box.
inline QString controlText(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    ADD_FAILURE() << "no text on " << control->metaObject()->className();
    return {};
}

// Every named control of window shows its text exactly.
inline void expectControlTexts(const QWidget& window, const std::vector<std::pair<const char*, QString>>& texts)
{
    for (const auto& [name, text] : texts) {
        const auto* control = window.findChild<const QWidget*>(QString::fromLatin1(name));
        if (!control) {
            ADD_FAILURE() << "no control " << name;
            continue;
        }
        EXPECT_EQ(controlText(control), text) << name;
    }
}

// A help text as stored under resources/help, without the file's final
// line feed.
inline QString helpTextOf(const QString& key)
{
    QString text = QString::fromUtf8(readSourceFile(QStringLiteral("resources/help/") + key + QStringLiteral(".txt")));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace lignovar::testing
