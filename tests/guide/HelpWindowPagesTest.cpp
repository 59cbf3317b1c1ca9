// Every help window opens a page of the built user guide that exists, in
// the language chosen; the bushland window's page leads to the validity
// ranges that the out-of-range question refers the user to.

#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"
#include "windows/HelpForm.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace lignovar::testing {
namespace {

const QString GuideFolder = QStringLiteral(LIGNOVAR_BINARY_DIR "/share/doc/lignovar/guide");

class HelpWindowPagesTest : public LignovarTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LignovarTest::SetUp();
        // The folder is a static member of HelpForm, so it is set before any help window is
        // created and holds for all those the test opens.
        HelpForm::UserGuideFolder = GuideFolder;
        if (QLatin1String(GetParam()) == QLatin1String("fr"))
            useFrench();
    }
    void TearDown() override
    {
        // Clears the static folder so that the path does not carry over into a later test.
        HelpForm::UserGuideFolder.clear();
        LignovarTest::TearDown();
    }
    QString language() const { return QString::fromLatin1(GetParam()); }

    // The page the User guide button of the help window of code opens.
    QString openedPage(int code)
    {
        // Forgets earlier documents, so the count of 1 below belongs to this click. If nothing was
        // opened, value(0) gives an empty page name and the caller's checks fail without an index
        // out of range.
        platform().openedDocuments.clear();
        HelpForm help(code);
        QTest::mouseClick(help.UserGuideButton, Qt::LeftButton);
        EXPECT_EQ(platform().openedDocuments.size(), 1) << "code " << code;
        return platform().openedDocuments.value(0);
    }
};

TEST_P(HelpWindowPagesTest, EveryHelpWindowOpensAnExistingPageOfItsLanguage)
{
    QStringList pages;
    for (int code = 0; code <= 9; ++code) {
        const QString page = openedPage(code);
        EXPECT_TRUE(page.startsWith(GuideFolder + QLatin1Char('/') + language() + QLatin1Char('/')))
            << page.toStdString();
        EXPECT_TRUE(QFileInfo(page).isFile()) << "code " << code << ": " << page.toStdString();
        // The ten codes must lead to ten different pages, so a code that falls back on another
        // window's page is caught here.
        EXPECT_FALSE(pages.contains(page)) << "code " << code << " shares its page";
        pages.append(page);
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_P(HelpWindowPagesTest, BushlandHelpLeadsToTheValidityRangesOfTheOutOfRangeQuestion)
{
    // Code 7 is the help of the bushland window.
    const QString page = openedPage(7);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    // The link is relative: from a page in a subfolder of the language folder, "../species.html"
    // is the file opened next.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("href=\"../species.html\"")));
    QFile ranges(GuideFolder + QLatin1Char('/') + language() + QStringLiteral("/species.html"));
    ASSERT_TRUE(ranges.open(QIODevice::ReadOnly));
    // The column heading is looked for in the page's own language, which also shows that the page
    // was translated.
    EXPECT_TRUE(QString::fromUtf8(ranges.readAll())
                    .contains(language() == QLatin1String("fr") ? QStringLiteral("Diamètre valide")
                                                                : QStringLiteral("Valid diameter")));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpWindowPagesTest, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace lignovar::testing
