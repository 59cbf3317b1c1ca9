// guide-tables: the reference tables of the user guide, drawn at build time
// from the tables the program computes with, as reStructuredText:
//
//   guide-tables OUTPUT_FOLDER --lang en|fr
//
// writes species.rst (the built-in equations of every species code, their
// units, valid diameter ranges and formulas), clones.rst (with the number
// of largest stems each clone's equation uses) and forms.rst (the custom
// equation forms).

#include "bushland/EquationCatalogue.h"
#include "plantation/DataStrctPlantation.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

using namespace lignovar;

namespace {

// A blank just inside the asterisks or backquotes that callers put around a cell would keep
// reStructuredText from reading them as markup, so names lose their outer blanks first.
QString cell(const QString& text) { return text.trimmed(); }

// A list-table with a heading row; every row as many cells as headings.
QString listTable(const QStringList& headings, const QList<QStringList>& rows, const QString& widths)
{
    QString out = QStringLiteral(".. list-table::\n   :header-rows: 1\n   :widths: %1\n\n").arg(widths);
    // The first cell opens a row with "* -" and the later ones line up under its dash, which is
    // what makes them cells of the same row. An empty cell becomes an escaped blank, so that the
    // list item still has content.
    const auto addRow = [&out](const QStringList& cells) {
        for (qsizetype index = 0; index < cells.size(); ++index)
            out += (index == 0 ? QStringLiteral("   * - ") : QStringLiteral("     - "))
                   + (cells.at(index).isEmpty() ? QStringLiteral("\\ ") : cells.at(index)) + QLatin1Char('\n');
    };
    addRow(headings);
    for (const QStringList& row : rows)
        addRow(row);
    return out + QLatin1Char('\n');
}

// A decimal as the guide's language writes it (decimal comma in French).
QString decimal(double value)
{
    // The point is swapped after the conversion, so "2.5" becomes "2,5" in French. The language is
    // read from the shared Lng at each call.
    QString text = Numbers::roundTrip(value);
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// One row per equation, so a species with several equations takes several rows. The species
// dictionary must be filled beforehand; main does so.
QString speciesTable()
{
    using SizeClass = BuiltInEquationRow::SizeClass;
    const QStringList headings = {
        choose(u"Code", u"Code"),
        choose(u"Names (English, French, scientific)", u"Noms (anglais, français, scientifique)"),
        choose(u"Diameter code", u"Type de diamètre"),
        choose(u"Valid diameter", u"Diamètre valide"),
        choose(u"Height", u"Hauteur"),
        choose(u"Biomass B in kg", u"Biomasse B en kg")};
    QList<QStringList> rows;
    QString lastCode;
    for (const BuiltInEquationRow& row : builtInEquationRows()) {
        QString names;
        // Names appear just on the first row of a run with the same code; the following rows leave
        // the cell empty. This relies on the rows of a code standing next to each other.
        if (row.code != lastCode) {
            const NoeudSppName& name = BiomassUtilities::sppDic->at(row.code);
            names = cell(name.EnglishSpp) + QStringLiteral(" / ") + cell(name.FrancaisSpp) + QStringLiteral(" / *")
                    + cell(name.ScientificSpp) + QLatin1Char('*');
        }
        const QString unit = unitName(row.diameterUnit);
        QString range = decimal(row.minimum) + choose(u" to ", u" à ") + decimal(row.maximum) + QLatin1Char(' ') + unit;
        if (row.sizeClass == SizeClass::Small)
            range += choose(u" (small stems)", u" (petites tiges)");
        else if (row.sizeClass == SizeClass::Large)
            range += choose(u" (large stems)", u" (grosses tiges)");
        // A row without a height unit is an equation that takes no height.
        const QString height = row.heightUnit ? choose(u"needed, in ", u"nécessaire, en ") + unitName(*row.heightUnit)
                                              : choose(u"not used", u"non utilisée");
        rows.append({QStringLiteral("``") + row.code + QStringLiteral("``"), names, row.diameterCode, range, height,
                     QStringLiteral("``") + row.formula + QStringLiteral("``")});
        lastCode = row.code;
    }
    return listTable(headings, rows, QStringLiteral("7 22 10 18 12 31"));
}

QString clonesTable()
{
    // Unlike the species dictionary, which main fills, this one is filled here on first need.
    if (!BiomassUtilities::CloneDic)
        BiomassUtilities::Filling_CloneDic();
    QList<QStringList> rows;
    for (const auto& [number, name] : *BiomassUtilities::CloneDic)
        rows.append({QString::number(number), cell(name),
                     QString::number(DataStrctPlantation::DeterminingMaxStemNumberEq(number))});
    return listTable({choose(u"Clone", u"Clone"), choose(u"Name", u"Nom"),
                      choose(u"Largest stems used", u"Plus grosses tiges utilisées")},
                     rows, QStringLiteral("10 70 20"));
}

QString formsTable()
{
    // Indexed by the number of parameters, 0 to 5: a form with three gets "a, b, c". A form with
    // more parameters needs a further entry here, or the lookup reads past the end.
    static const char* const parameterNames[] = {"", "a", "a, b", "a, b, c", "a, b, c, d", "a, b, c, d, e"};
    QList<QStringList> rows;
    // Forms are numbered from 1 without a gap, and the first empty formula ends the list; a form
    // numbered beyond a gap would not be drawn.
    for (int form = 1; !customFormFormula(form).isEmpty(); ++form) {
        // A capital H anywhere in the formula counts as the height, so no other symbol of a
        // formula may contain that letter.
        const bool height = customFormFormula(form).contains(QLatin1Char('H'));
        rows.append({QString::number(form),
                     QString::fromLatin1(parameterNames[BiomassUtilities::NbParametersOfForm(form)]),
                     height ? choose(u"D and H", u"D et H") : choose(u"D", u"D"),
                     QStringLiteral("``") + customFormFormula(form) + QStringLiteral("``")});
    }
    return listTable(
        {choose(u"Form", u"Forme"), choose(u"Parameters", u"Paramètres"), choose(u"Uses", u"Utilise"),
         choose(u"Biomass B, in the unit given for the equation", u"Biomasse B, dans l'unité donnée pour l'équation")},
        rows, QStringLiteral("8 20 12 60"));
}

bool writing(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure at any
    // of the three steps leaves an earlier table as it was. A write of no bytes gives 0 and counts
    // as success; only -1 is an error.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return true;
    std::fprintf(stderr, "guide-tables: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The count includes the program name, and the order is fixed: folder, --lang, then the
    // language.
    if (arguments.size() != 4 || arguments.at(2) != QLatin1String("--lang")
        || (arguments.at(3) != QLatin1String("en") && arguments.at(3) != QLatin1String("fr"))) {
        std::fprintf(stderr, "usage: guide-tables OUTPUT_FOLDER --lang en|fr\n");
        return 2;
    }
    // The language must be set before the tables are drawn, since decimal reads it while they are
    // built.
    BiomassUtilities::Lng =
        arguments.at(3) == QLatin1String("fr") ? BiomassUtilities::Francais : BiomassUtilities::English;
    BiomassUtilities::Filling_SppDic();
    const QDir folder(arguments.at(1));
    // Makes the folder with its missing parents, and also succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "guide-tables: cannot make %s\n", qPrintable(arguments.at(1)));
        return 2;
    }
    // Stops at the first failure: when clones.rst cannot be written, forms.rst is not tried and
    // species.rst stays. The exit code 2 then lets a build step notice.
    const bool written = writing(folder.filePath(QStringLiteral("species.rst")), speciesTable())
                         && writing(folder.filePath(QStringLiteral("clones.rst")), clonesTable())
                         && writing(folder.filePath(QStringLiteral("forms.rst")), formsTable());
    return written ? 0 : 2;
}
