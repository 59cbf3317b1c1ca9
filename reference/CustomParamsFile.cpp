// The parameter file of the custom equation store and the two shared file
// choosers. One line per species code: code, form number, diameter, height
// and biomass units, then the parameters, each field followed by a tab.

#include "reference/BiomassUtilities.h"

#include "platform/Failure.h"
#include "platform/InputFile.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace lignovar {
namespace {

const QString writePrefix = QStringLiteral("Error: WrittingInFile_CustomParams():    ");
const QString importPrefix = QStringLiteral("error: BiomassUtilities::ImportingTxtFile_CustomParams():   ");

// A fault whose description is already in the user's language.
class FileFault : public std::runtime_error {
public:
    // The description is kept as UTF-8, which toStdString() gives; ImportingTxtFile_CustomParams
    // turns what() back with fromUtf8, so accented French text survives.
    explicit FileFault(const QString& description) : std::runtime_error(description.toStdString()) {}
};

QString fileFault(const QString& english, const QString& french, const QString& path, const QString& reason)
{
    return BiomassUtilities::Choose(english, french) + QStringLiteral(" ") + path + QStringLiteral(" (") + reason
           + QStringLiteral(")");
}

// Builds the whole file in memory, one line per code in the order of CustomParamsDic. A code SAB
// with form 1, two parameters and its three units becomes seven fields, each ended by a tab. With
// either map absent the text is empty, so writing a store that was never opened gives an empty
// file.
QByteArray storeText()
{
    QByteArray text;
    if (!BiomassUtilities::CustomParamsDic || !BiomassUtilities::CustomUnitParmDic)
        return text;
    for (const auto& [code, equation] : *BiomassUtilities::CustomParamsDic) {
        const auto units = BiomassUtilities::CustomUnitParmDic->find(code);
        // An equation without units could not be read back, since readStore requires three unit
        // fields. Throwing here stops the export before writeFileSafely is called.
        if (units == BiomassUtilities::CustomUnitParmDic->end())
            throw FileFault(BiomassUtilities::Choose(
                QStringLiteral("the species code ") + code + QStringLiteral(" has no units"),
                QStringLiteral("le code d'espèce ") + code + QStringLiteral(" n'a pas d'unités")));
        QString line = code + QLatin1Char('\t');
        // The form and the units are written inside this loop, yet the line has room for one form
        // only; that holds because SavingCustomEquation and readStore each put a single form under
        // a code.
        for (const auto& [form, parameters] : equation) {
            line += QString::number(form) + QLatin1Char('\t');
            line += unitName(units->second.UnitsDiam) + QLatin1Char('\t');
            line += unitName(units->second.UnitsHeigth) + QLatin1Char('\t');
            line += unitName(units->second.UnitsBiomas) + QLatin1Char('\t');
            for (double parameter : parameters)
                line += Numbers::roundTrip(parameter) + QLatin1Char('\t');
        }
        text += line.toUtf8() + '\n';
    }
    return text;
}

bool isUnitIn(const std::optional<Units>& unit, Units first, Units second)
{
    return unit && (*unit == first || *unit == second);
}

QString nothingImported()
{
    return BiomassUtilities::Choose(
        QStringLiteral(" Nothing was imported: the custom equations are unchanged."),
        QStringLiteral(" Rien n'a été importé : les équations personnalisées sont inchangées."));
}

// The result of one import before it goes live. params and units receive the same keys, and
// skippedLines follows the order of the file.
struct ImportedStore {
    BiomassUtilities::CustomParams params;
    BiomassUtilities::CustomUnits units;
    std::vector<BiomassUtilities::SkippedLine> skippedLines;
};

// The unit of a field of a hand-made file: g, as the editor's button shows
// the gram, is gr.
std::optional<Units> fileUnit(const QString& field)
{
    return field == QLatin1String("g") ? std::optional(Units::gr) : unitFromName(field);
}

// Why a unit field is passed over, or nothing when it names a unit of the
// two its place takes.
std::optional<QString> badUnit(const QString& field, Units first, Units second, const char16_t* english,
                               const char16_t* french, const QString& names)
{
    if (isUnitIn(fileUnit(field), first, second))
        return std::nullopt;
    // The two-argument arg() fills %1 and %2 in one pass, so a field from the file that itself
    // contains "%2" is shown as it stands.
    return BiomassUtilities::Choose(QString::fromUtf16(english), QString::fromUtf16(french)).arg(field, names);
}

// Reads every line of the file into a new store; throws FileFault, with the
// line number (from 1) in the description, when the import must stop.
ImportedStore readStore(const QString& Filename)
{
    QFile file(Filename);
    if (!file.open(QIODevice::ReadOnly))
        throw FileFault(fileFault(QStringLiteral("the file cannot be opened:"),
                                  QStringLiteral("le fichier ne peut pas être ouvert :"), Filename, file.errorString())
                        + QLatin1Char('.'));
    QByteArray bytes;
    // Read errors are turned into FileFault so that the description comes in the user's language
    // with the path in it, as for a failed open.
    try {
        bytes = readingWholeInput(file);
    } catch (const FileReadError& e) {
        throw FileFault(fileFault(QStringLiteral("the file cannot be read:"),
                                  QStringLiteral("le fichier ne peut pas être lu :"), Filename,
                                  QString::fromUtf8(e.what()))
                        + QLatin1Char('.'));
    }
    file.close();

    // The carriage return and line feed pair comes first in the pattern so that it counts as one
    // break; otherwise it would add an empty line and the reported line numbers would run ahead.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Each separator character cuts on its own and runs are not merged: two blanks in a row leave
    // an empty field between them and shift the fields after it by one place. A comma cuts too, so
    // 1,5 is read as two fields, 1 and 5.
    static const QRegularExpression separator(QStringLiteral("[\t,; ]"));
    const QStringList lines = QString::fromUtf8(bytes).split(lineEnd);

    ImportedStore store;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QString lineNumber = QString::number(index + 1);
        // Empty lines, and lines of blanks and tabs only, carry nothing.
        if (line.trimmed().isEmpty())
            continue;
        // The line is split untrimmed, so a leading blank makes fields[0] empty and the line is
        // passed over as a bad code.
        const QStringList fields = line.split(separator);
        const QString& code = fields[0];
        // The stored upper-case form must be letters and digits too: a few
        // letters upper-case to a letter and a combining mark.
        const QString key = code.toUpper();
        // The emptiness test is needed because IsOnlyLetterorDigit accepts "". This check precedes
        // the field count, so a short line with a bad code is skipped while a short line with a
        // good code stops the import.
        if (code.isEmpty() || !BiomassUtilities::IsOnlyLetterorDigit(code)
            || !BiomassUtilities::IsOnlyLetterorDigit(key)) {
            showPlain(BiomassUtilities::Choose(
                code + QStringLiteral("  :Species code format is not correct!.It must made up of letters"),
                code
                    + QStringLiteral(
                        "  :Le format du code de la espèce n'est pas correct. Il doit se composer de lettres !")));
            store.skippedLines.push_back(
                {static_cast<int>(index + 1),
                 BiomassUtilities::Choose(QStringLiteral("the species code '%1' is not made of letters and digits"),
                                          QStringLiteral("le code d'espèce '%1' n'est pas fait de lettres et de "
                                                         "chiffres"))
                     .arg(code)});
            continue;
        }
        // Fields 1 to 4 are indexed below without further checks, which this test makes possible.
        // Throwing abandons the lines already read, unlike the faults that only add to
        // skippedLines.
        if (fields.size() < 5)
            throw FileFault(BiomassUtilities::Choose(
                QStringLiteral("line ") + lineNumber + QStringLiteral(" has fewer than five fields."),
                QStringLiteral("la ligne ") + lineNumber + QStringLiteral(" a moins de cinq champs.")));
        const std::optional<int> form = Numbers::readInt(fields[1]);
        // Holds the first fault found in the order form, diameter, height, biomass; later checks
        // run only while it is empty, so a line gets one reason even when several fields are
        // wrong.
        std::optional<QString> passedOver;
        if (!form)
            passedOver = BiomassUtilities::Choose(QStringLiteral("the form number '%1' is not a whole number"),
                                                  QStringLiteral("le numéro de forme '%1' n'est pas un nombre entier"))
                             .arg(fields[1]);
        if (!passedOver)
            passedOver = badUnit(fields[2], Units::mm, Units::cm, u"the diameter unit '%1' is not %2",
                                 u"l'unité du diamètre '%1' n'est pas %2",
                                 BiomassUtilities::Choose(QStringLiteral("mm or cm"), QStringLiteral("mm ou cm")));
        if (!passedOver)
            passedOver = badUnit(fields[3], Units::cm, Units::m, u"the height unit '%1' is not %2",
                                 u"l'unité de la hauteur '%1' n'est pas %2",
                                 BiomassUtilities::Choose(QStringLiteral("cm or m"), QStringLiteral("cm ou m")));
        if (!passedOver)
            passedOver =
                badUnit(fields[4], Units::gr, Units::kg, u"the biomass unit '%1' is not %2",
                        u"l'unité de la biomasse '%1' n'est pas %2",
                        BiomassUtilities::Choose(QStringLiteral("g, gr or kg"), QStringLiteral("g, gr ou kg")));
        if (passedOver) {
            store.skippedLines.push_back({static_cast<int>(index + 1), *passedOver});
            continue;
        }
        // These dereferences rely on the checks above: badUnit has accepted the same three fields
        // through the same fileUnit.
        const Units diameter = *fileUnit(fields[2]);
        const Units height = *fileUnit(fields[3]);
        const Units biomass = *fileUnit(fields[4]);
        std::vector<double> parameters;
        // Fields that give no number are dropped without a message, and the trailing tab written
        // by storeText leaves one more field at the end. The count tested next is therefore of
        // numbers read, not of fields.
        for (qsizetype f = 5; f < fields.size(); ++f)
            if (const std::optional<double> value = Numbers::readFileDouble(fields[f]))
                parameters.push_back(*value);
        // Form 1 takes two parameters, so a line with three numbers is passed over with "form 1
        // takes 2 parameters, the line gives 3". Form 20 has a count of 0 and gets the message
        // that there is no such form.
        if (!BiomassUtilities::ValidingNbParameterInFile(static_cast<int>(parameters.size()), *form)) {
            showPlain(BiomassUtilities::Choose(
                QStringLiteral("The code Species : ") + code + QStringLiteral(". The Equation number ") + fields[1]
                    + QStringLiteral(" and parameters list are  not valid "),
                QStringLiteral("Code de la spècie : ") + code + QStringLiteral(". L'equation numéro: ") + fields[1]
                    + QStringLiteral(" et la liste de paramètres ne sont pas valides ")));
            const int needed = BiomassUtilities::NbParametersOfForm(*form);
            store.skippedLines.push_back(
                {static_cast<int>(index + 1),
                 needed == 0
                     ? BiomassUtilities::Choose(QStringLiteral("there is no form %1 (the forms are 1 to 19)"),
                                                QStringLiteral("il n'y a pas de forme %1 (les formes vont de 1 à 19)"))
                           .arg(*form)
                 : needed == 1
                     ? BiomassUtilities::Choose(QStringLiteral("form %1 takes 1 parameter, the line gives %2"),
                                                QStringLiteral("la forme %1 prend 1 paramètre, la ligne en donne %2"))
                           .arg(*form)
                           .arg(parameters.size())
                     : BiomassUtilities::Choose(QStringLiteral("form %1 takes %2 parameters, the line gives %3"),
                                                QStringLiteral("la forme %1 prend %2 paramètres, la ligne en donne %3"))
                           .arg(*form)
                           .arg(needed)
                           .arg(parameters.size())});
            continue;
        }
        // The comparison uses the upper-case key, so sab and SAB are the same code. It comes after
        // the other checks: a line passed over earlier does not count as a first occurrence.
        if (store.params.contains(key))
            throw FileFault(BiomassUtilities::Choose(
                QStringLiteral("the species code ") + key + QStringLiteral(" occurs a second time on line ")
                    + lineNumber + QStringLiteral("."),
                QStringLiteral("le code d'espèce ") + key + QStringLiteral(" apparaît une deuxième fois à la ligne ")
                    + lineNumber + QStringLiteral(".")));
        BiomassUtilities::CustomParams::mapped_type equation;
        equation.emplace(*form, std::move(parameters));
        store.params.emplace(key, std::move(equation));
        store.units.emplace(key, BiomassUtilities::NouedUnits(diameter, height, biomass));
    }
    return store;
}

std::optional<QString> chosenPath(std::optional<QString> path)
{
    // An empty path is treated like no choice, so callers of the choosers have one case to test.
    if (path && path->isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

void BiomassUtilities::WrittingInFile_CustomParams(const QString& Filename)
{
    // The text is complete before the file is touched.
    guardedVoid(writePrefix, [&] { writeFileSafely(Filename, storeText()); });
}

// Replaces the store, without merging: codes absent from the file are gone afterwards, and a file
// of blank lines leaves an empty store with whole() true.
BiomassUtilities::CustomParamsImport BiomassUtilities::ImportingTxtFile_CustomParams(const QString& Filename)
{
    // The new store is built aside and replaces the old one only when the
    // whole file has been read: an import that stops changes nothing.
    std::optional<ImportedStore> imported;
    try {
        imported = readStore(Filename);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it needs its own handler ahead of the general
        // one to get past it.
        throw; // for the operation that called, which stops whole
    } catch (const std::exception& e) {
        reportFailure(importPrefix, QString::fromUtf8(e.what()) + nothingImported());
        return {true, {}};
    }
    cleannigCustomDictonaries();
    CustomParamsDic = std::move(imported->params);
    CustomUnitParmDic = std::move(imported->units);
    return {false, std::move(imported->skippedLines)};
}

QString BiomassUtilities::CustomParamsImport::skippedText() const
{
    // Yields an empty string when nothing was skipped, and join() puts no line break after the
    // last line. Number and reason go into one arg() call, so a "%1" quoted inside a reason is
    // left alone.
    QStringList lines;
    for (const SkippedLine& skipped : skippedLines)
        lines.append(Choose(QStringLiteral("line %1: %2"), QStringLiteral("ligne %1 : %2"))
                         .arg(QString::number(skipped.line), skipped.reason));
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> BiomassUtilities::OpeningFileDialog(const QString& folderKind)
{
    return guarded(QStringLiteral("error: BiomassUtilities::OpeningFileDialog():   "), std::optional<QString>(), [&] {
        return chosenPath(Platform::get().chooseOpenFileIn(
            Choose(QStringLiteral("File Browser"), QStringLiteral("Choisez le fichier d'entrée")),
            QStringLiteral("txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|All Files (*.*)|*.*"), folderKind));
    });
}

std::optional<QString> BiomassUtilities::SavingFileDialog(const QString& folderKind)
{
    return guarded(QStringLiteral("error: BiomassUtilities::SavingFileDialog():   "), std::optional<QString>(), [&] {
        return chosenPath(
            Platform::get().chooseSaveFileIn(Choose(QStringLiteral("Export Text"), QStringLiteral("Exporter Texte ")),
                                             QStringLiteral("txt files(*.txt)| *.txt"), folderKind));
    });
}

} // namespace lignovar
