#pragma once
// The plantation data set: the sample plants read from the tree-data text
// (simple or stratified random sampling), the plant counts of the strata,
// the biomass of every sample plant by its clone equation, and the
// estimates of the plantation's biomass drawn from them.
//
// Stems are kept in millimetres (diameter) and centimetres (height) once
// converted; biomasses are in kilograms.

#include "plantation/NoeudStemData.h"
#include "plantation/PlantTable.h"
#include "platform/OrderedMap.h"
#include "platform/Progress.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace lignovar {

// Outcome of a reading or checking step, used as a number: Completed,
// Stopped (a message was shown or the user declined; nothing usable was
// produced), NothingDone (the text held no data line).
enum class ResultCase : std::int32_t { Completed = 1, Stopped = 0, NothingDone = -1 };

// Tree number -> plant, for the whole sample.
using PlantDataMap = PlantTable;

// One row of the stratified estimate.
struct StratumStatistics {
    double Weight;   // W_h = live plants of the stratum / live plants of the plantation
    double Mean;     // mean biomass per sample plant, kg
    double Variance; // sample variance of the plant biomasses, kg²
    double Total;    // biomass of the stratum, kg
    bool operator==(const StratumStatistics&) const = default;
};
using StratumStatisticsMap = OrderedMap<int, StratumStatistics>;

class DataStrctPlantation {
public:
    // Simple random sampling: the sample plants, then their biomass.
    std::optional<PlantDataMap> plantDataDic;
    std::optional<TreeBiomassMap> plantTreeBiomass;
    // Stratified random sampling: stratum number -> its sample plants, and
    // stratum number -> their biomass.
    std::optional<StratifiedPlantTable> StratplantDataDic;
    std::optional<OrderedMap<int, TreeBiomassMap>> StratplantTreeBiomass;
    // Stratum number -> live plants of the stratum (after mortality).
    std::optional<OrderedMap<int, int>> StratdataDic;
    // Lines of the last reading whose plant was left out, its diameter or
    // height not being a number (each said in a message).
    int refusedPlantLines = 0;

    void cleannigplantDataDic();
    void cleannigStratdataDic();
    void AddingPairvalueStratdataDic(int IDStratum, int StratNbTrees);

    // Reads "tree stems d h d h ..." lines into a new plantDataDic. Empty
    // lines are skipped. Stops and a message at the first
    // incomplete, invalid, duplicate or inconsistent line; a line with an
    // unreadable stem is reported and left out. Stopped too when no plant
    // at all could be kept.
    ResultCase Filling_plantDataDic(const QList<QStringView>& tempArray, int CloneCode);
    // The same for the lines of a UTF-8 text (cut at LF, CR LF and CR), read
    // in place.
    ResultCase Filling_plantDataDic(std::string_view utf8Text, int CloneCode);
    // Reads "stratum tree stems d h ..." lines into a new StratplantDataDic;
    // every stratum must have a count in StratdataDic, and every stratum with
    // live plants must have a sample plant.
    ResultCase Filling_StratplantDataDic(const QList<QStringView>& tempArray, int IDClone);
    ResultCase Filling_StratplantDataDic(std::string_view utf8Text, int IDClone);
    // The (diameter, height) pairs of one line's fields, from the third
    // field (simple) or the fourth (stratified); nothing, after a message,
    // when one of them is not a number.
    static std::optional<StemList> ValidatingAndCreatingListNoued(std::span<const QStringView> dataOfLine,
                                                                  bool IsSimpleRS);
    // Number of stems the clone's equation uses (1 to 4; 0 for an unknown clone).
    static int DeterminingMaxStemNumberEq(int CloneCode);
    // Asks (OK / Cancel) whether to go on with a plant that has fewer stems
    // than the equation uses; `tree` names the plant.
    static bool _Asking_ToAcceptingNbStems(const QString& tree);

    // Diameters typed in cm become mm, heights typed in m become cm.
    void Converting_DataUnits(bool cmDiamUnit, bool mtHeightUnit);
    void Converting_StratDataUnits(bool cmDiamUnit, bool mtHeightUnit);
    // Asks about every declared stem count above 30, every diameter outside
    // 5-100 mm and every height outside 100-1000 cm; Stopped at the first No.
    ResultCase Verifying_values_In_Range(bool cmDiamUnit, bool mtHeightUnit);
    ResultCase Verifying_Stratvalues_In_Range(bool cmDiamUnit, bool mtHeightUnit);
    // The three questions; `stratum` is the stratum number, or NoStrat for
    // simple sampling. diameter in mm, height in cm. No shows the
    // can-not-be-executed message and gives false.
    static inline const QString NoStrat = QStringLiteral("NoStrat");
    static bool _Asking_ToAcceptNbStems_outsideRange(const QString& stratum, const QString& Tree);
    static bool _Asking_ToAcceptDiameter_outsideRange(const QString& stratum, const QString& Tree, double diameter,
                                                      bool cmDiamUnit);
    static bool _Asking_ToAcceptHeight_outsideRange(const QString& stratum, const QString& Tree, double height,
                                                    bool mtHeightUnit);

    // Biomass of one plant in kg by the clone's equation (0 for a clone
    // outside 1 to 18); stems in mm and cm.
    static double Calculating_TreeBiomass(int IDClone, const PlantStemsView& ValueStem);
    // D̄ and H̄ of the models: the mean diameter (mm) and mean height (cm) of
    // the kept stems; refuses an empty list.
    static std::pair<double, double> Calculating_MeanDiameterHeight(std::span<const NoeudStemData> stems);
    // ln(N + 1) × a × D̄^b × H̄^c / 1000, N the declared number of stems.
    static double CalculatingEqModel_5(std::span<const NoeudStemData> stemDataList, int Total_nb_stem, double ParamA,
                                       double ParamB, double ParamC);
    // ln(N + 1) × (a + b × D̄² × H̄) / 1000.
    static double CalculatingEqModel_6(std::span<const NoeudStemData> stemDataList, int Total_nb_stem, double ParamA,
                                       double ParamB);
    // Sum of the stems' CF × exp(Ca + Cb × ln(d² h)) over the logistic
    // correction q of D̄, H̄ and N, / 1000.
    static double CalculatingEqModel_7(std::span<const NoeudStemData> stemDataList, int Total_nb_stem, int n_obs,
                                       double CF, double Ca, double Cb, double ParamA, double ParamB, double ParamC,
                                       double ParamD);
    // Rebuild plantTreeBiomass / StratplantTreeBiomass from the stems.
    void Filling_TreeBiomassPlant(int IDClone);
    void Filling_TreeBiomassPlantStrat(int IDClone);

    // Simple random sampling estimate over Current_Nb_plant live plants:
    // mean and variance of the plant biomasses, standard error of the mean
    // and total (kg); returns the 95 % t value (not a number below two
    // sample plants).
    double CalculatingBiomassValues_Simple(double& mean, double& SDMean, double& var, double& TotalBiom,
                                           int Current_Nb_plant) const;
    // Stratified estimate: weighted mean, its standard error, total (kg) and
    // one row per stratum into statisValues; returns the t value of the
    // effective degrees of freedom (not a number when they are undefined or
    // below 1).
    double CalculatingBiomassValues_Strat(double& meanWnn, double& SDMean, double& TotalBiom, int Current_Nb_plant,
                                          StratumStatisticsMap& statisValues) const;

    // Told how far the two readings and the two biomass fillings have come,
    // each from 0 to 1, every ProgressStride lines or plants; may be empty.
    ProgressReport progress;
};

} // namespace lignovar
