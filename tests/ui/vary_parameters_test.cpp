// The sweep's list of parameters: each entry by what it is in the
// interface's language, its value as the window shows it (a layer's value
// without float noise, a layer count with its number of layers), and the
// key the file and the runner spell it with.
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "model/parameter_file.h"
#include "support/sample_parameters.h"
#include "studies/vary_parameters.h"

namespace kellerix::test {
namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// The entry of `key` in the tree: its caption, shown value and key.
QStringList row(const QTreeWidget* tree, const char* key)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(q(key), Qt::MatchExactly | Qt::MatchRecursive, 2);
    if (found.size() != 1) return {};
    return {found[0]->text(0), found[0]->text(1), found[0]->text(2), found[0]->parent()->text(0)};
}

TEST(VaryParameterList, NamesEntriesAsTheWindowDoesWithTheirValues)
{
    CalculationParameters p = smallCalculation(2);
    setLevels(p, 2, "3", "18");
    setConcreteLayers(p);  // one layer each: 0.4 m, λ 2.04 (floats)
    p.SoilTexts[1] = "0,27";
    VaryParameters list(parameterFileBytes(p, std::nullopt, ','), ',');
    const auto* tree = list.findChild<QTreeWidget*>(QStringLiteral("ParameterTree"));
    ASSERT_NE(tree, nullptr);
    const struct {
        const char* Key;
        QStringList Row;
    } cases[] = {
        {"Soil moisture", {q("Суммарная влажность грунта"), q("0,27"), q("Soil moisture"), q("Параметры грунта")}},
        {"Depth", {q("Расчетный массив: глубина, м"), q("3"), q("Depth"), q("Размеры")}},
        {"Level2 Depth", {q("Уровень 2: высота, м"), q("3"), q("Level2 Depth"), q("Подземные уровни")}},
        {"Level1 Temp 3",
         {q("Уровень 1: температура, °C, месяц III"), q("18"), q("Level1 Temp 3"), q("Подземные уровни")}},
        {"Air temperature amplitude 12",
         {q("Амплитуда температуры воздуха, °C, месяц XII"), QString::fromStdString(p.AirTemperatureAmplitude[12]),
          q("Air temperature amplitude 12"), q("Климатические данные")}},
        {"Surface 0 layer count",
         {q("Стена в грунте: номер последнего слоя (от 0)"), q("0 (слоев: 1)"), q("Surface 0 layer count"),
          q("Ограждение")}},
        {"Surface 0 layer1 width",
         {q("Стена в грунте, слой 1: толщина, м"), q("0,4"), q("Surface 0 layer1 width"), q("Ограждение")}},
        {"Surface 2 layer1 thermal conductivity",
         {q("Пол, слой 1: теплопроводность, Вт/(м·К)"), q("2,04"), q("Surface 2 layer1 thermal conductivity"),
          q("Ограждение")}},
    };
    for (const auto& c : cases) EXPECT_EQ(row(tree, c.Key), c.Row) << c.Key;
}

// The list's values are the file's: only their float noise is left out,
// and only where the file keeps a float.
TEST(VaryParameterList, ShownValueDropsOnlyFloatNoise)
{
    const auto entry = [](const char* key) { return *findParameterEntry(key); };
    EXPECT_EQ(VaryParameters::shownValue(entry("Surface 0 layer1 width"), q("0,400000005960464"), ','), q("0,4"));
    EXPECT_EQ(VaryParameters::shownValue(entry("Surface 1 layer2 heat"), q("840"), ','), q("840"));
    EXPECT_EQ(VaryParameters::shownValue(entry("Surface 1 layer2 density"), q("2.5"), '.'), q("2.5"));
    // A typed text stays as typed, a text that is no number too.
    EXPECT_EQ(VaryParameters::shownValue(entry("Depth"), q("0,400000005960464"), ','), q("0,400000005960464"));
    EXPECT_EQ(VaryParameters::shownValue(entry("Surface 0 layer1 width"), q("thick"), ','), q("thick"));
    EXPECT_EQ(VaryParameters::shownValue(entry("Surface 1 layer count"), q("2"), ','), q("2 (слоев: 3)"));
}

}  // namespace
}  // namespace kellerix::test
