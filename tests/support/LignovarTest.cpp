/*
 * Gives each test a scripted platform and fresh shared state, and puts the previous platform back
 * afterwards. SetUp installs the script and keeps a plain pointer to it, through which tests queue
 * answers and TearDown checks that none is left over. The free functions read files of the source
 * tree, compare output with golden files and make special input files.
 */
#include "tests/support/LignovarTest.h"

#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lignovar::testing {

void LignovarTest::SetUp()
{
    auto scripted = std::make_unique<ScriptedPlatform>();
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    scripted_ = scripted.get();
    previous_ = Platform::install(std::move(scripted));
    BiomassUtilities::ResetSharedState();
}

void LignovarTest::TearDown()
{
    // An answer left over means the code asked fewer questions than the test expected. These
    // checks need scripted_, so they come before the previous platform is put back.
    EXPECT_TRUE(scripted_->answers.empty()) << scripted_->answers.size() << " scripted answer(s) not used";
    EXPECT_TRUE(scripted_->openAnswers.empty()) << "scripted open-file answer(s) not used";
    EXPECT_TRUE(scripted_->saveAnswers.empty()) << "scripted save-file answer(s) not used";
    EXPECT_TRUE(scripted_->itemAnswers.empty()) << "scripted list choice(s) not used";
    EXPECT_TRUE(scripted_->saveQuestionAnswers.empty()) << "scripted Save / Discard / Cancel answer(s) not used";
    BiomassUtilities::ResetSharedState();
    Platform::install(std::move(previous_));
    scripted_ = nullptr;
    if (!scratch_.isEmpty())
        QDir(scratch_).removeRecursively();
}

void LignovarTest::useFrench() { BiomassUtilities::Lng = BiomassUtilities::Francais; }
void LignovarTest::useEnglish() { BiomassUtilities::Lng = BiomassUtilities::English; }

void LignovarTest::useFrenchRegionalSettings() { scripted_->regional = QLocale(QLocale::French, QLocale::France); }

QString LignovarTest::scratchDirectory()
{
    if (scratch_.isEmpty()) {
        QTemporaryDir dir;
        // dir is local, so with automatic removal the folder would vanish on return; TearDown
        // deletes it instead.
        dir.setAutoRemove(false);
        scratch_ = dir.path();
    }
    return scratch_;
}

QString sourcePath(const QString& relativePath)
{
    return QStringLiteral(LIGNOVAR_SOURCE_DIR) + QLatin1Char('/') + relativePath;
}

QByteArray readSourceFile(const QString& relativePath)
{
    QFile file(sourcePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}

void expectGolden(const QByteArray& actual, const QString& relativePath)
{
    if (qEnvironmentVariableIntValue("LIGNOVAR_UPDATE_GOLDEN") == 1) {
        QFile file(sourcePath(relativePath));
        const bool written =
            file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(actual) == actual.size();
        // A rewriting run fails even when the write succeeds, so it cannot pass for a real
        // comparison.
        ADD_FAILURE() << (written ? "golden file rewritten: " : "cannot rewrite the golden file ")
                      << relativePath.toStdString();
        return;
    }
    EXPECT_EQ(actual.toStdString(), readSourceFile(relativePath).toStdString()) << relativePath.toStdString();
}

QString exampleText(const char* name)
{
    return QString::fromUtf8(readSourceFile(QStringLiteral("examples/") + QLatin1String(name)));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString writingFileLargerThan1GiB(const QString& path)
{
    QFile file(path);
    // The size is 1073741825 bytes, one above 1 GiB. Resizing writes no data, so file systems with
    // sparse files use hardly any disk space.
    if (!file.open(QIODevice::WriteOnly) || !file.resize((qint64{1} << 30) + 1))
        ADD_FAILURE() << "cannot make " << path.toStdString();
    return path;
}

} // namespace lignovar::testing
