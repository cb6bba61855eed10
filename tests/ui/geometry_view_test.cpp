// The schematic of the block on the calculation tab: drawn again when a
// value it depends on changes on any tab, announced to assistive
// technology, and pointed at by the dimension fields.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <ostream>

#include "pages/geometry_view.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

void retype(QLineEdit* field, const char* text)
{
    field->selectAll();
    QTest::keyClicks(field, q(text));
}

bool hasWarningColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == plots::WarningColour) return true;
    return false;
}

// The shipped block: 24 × 18 × 16 m around a 12 × 6 × 4 m corner of four
// 3 m levels, every face 12 m from the building.
class GeometryView : public FormTest {
protected:
    GeometryView() : FormTest(true) {}
    void SetUp() override
    {
        FormTest::SetUp();
        form_->setParameters(shippedBlock(12));
        view_ = control<TGeometryView>(*form_, "GeometryView");
    }

    const plots::BlockGeometry& shown() const
    {
        const plots::GeometryPicture* picture = view_->picture();
        EXPECT_NE(picture, nullptr);
        EXPECT_TRUE(picture->reading().Geometry) << picture->reading().Problem.toStdString();
        return *picture->reading().Geometry;
    }

    TGeometryView* view_ = nullptr;
};

TEST_F(GeometryView, IsAnnouncedByNameAndWhatItShows)
{
    EXPECT_EQ(view_->accessibleName(), q("Схема расчетного массива"));
    EXPECT_TRUE(view_->accessibleDescription().contains(q("массив грунта 18 × 16 м, глубиной 24 м")))
        << view_->accessibleDescription().toStdString();
    EXPECT_TRUE(view_->focusPolicy() & Qt::TabFocus);
    // Beside the dimension fields, big enough to read.
    QLineEdit* width = control<QLineEdit>(*form_, "WidthEdit");
    EXPECT_GT(view_->mapTo(form_.get(), QPoint(0, 0)).x(), width->mapTo(form_.get(), QPoint(width->width(), 0)).x());
    EXPECT_GE(view_->height(), 240);
    EXPECT_FALSE(hasWarningColour(view_->grab().toImage()));
}

// In the window, typed dimensions drawn to scale: measured in the widget's
// own image, the soil of the plan is as long against as wide as the block,
// and the section's as long against as deep, within a pixel of the length.
TEST_F(GeometryView, TypedDimensionsAreDrawnToScale)
{
    const struct {
        const char *depth, *length, *width;
        double Depth, Length, Width;
    } blocks[] = {{"24", "18", "16", 24, 18, 16}, {"30", "40", "20", 30, 40, 20}};
    for (const auto& b : blocks) {
        retype(control<QLineEdit>(*form_, "DepthEdit"), b.depth);
        retype(control<QLineEdit>(*form_, "LengthEdit"), b.length);
        retype(control<QLineEdit>(*form_, "WidthEdit"), b.width);
        const QImage image = view_->grab().toImage();
        const plots::GeometryLayout l = view_->picture()->layout(QRectF(view_->rect()), view_->fontMetrics().height());
        const QColor soil = image.pixelColor((l.PlanBlock.bottomRight() - QPointF(4, 4)).toPoint());
        // The soil's extent along a row of the plan and down a column of
        // each view, clear of the building.
        auto extent = [&](QPoint from, QPoint step, int steps) {
            int first = -1, last = -1;
            for (QPoint at = from; image.rect().contains(at) && steps-- > 0; at += step)
                if (image.pixelColor(at) == soil) {
                    if (first < 0) first = at.x() * step.x() + at.y() * step.y();
                    last = at.x() * step.x() + at.y() * step.y();
                }
            return last - first + 1;
        };
        const int planRow = static_cast<int>(l.PlanBlock.bottom() - 3);
        const int planColumn = static_cast<int>(l.PlanBlock.right() - 3);
        const int sectionColumn = static_cast<int>(l.SectionBlock.right() - 3);
        const int beforeSection = static_cast<int>(l.SectionBlock.left()) - 2;
        const double planLength = extent(QPoint(0, planRow), QPoint(1, 0), beforeSection);
        const double planWidth = extent(QPoint(planColumn, 0), QPoint(0, 1), image.height());
        const double sectionDepth = extent(QPoint(sectionColumn, 0), QPoint(0, 1), image.height());
        ASSERT_GT(planLength, 100) << b.length;
        EXPECT_NEAR(planWidth, planLength * b.Width / b.Length, 1.5) << b.width;
        EXPECT_NEAR(sectionDepth, planLength * b.Depth / b.Length, 1.5) << b.depth;
    }
}

// Each dimension field's tooltip keeps its hint and says where its value
// stands in the schematic.
TEST_F(GeometryView, DimensionFieldsPointIntoIt)
{
    const struct {
        const char *field, *hint, *pointer;
    } fields[] = {
        {"DepthEdit", "Габариты расчетного массива грунта", "c — от пола до нижней грани массива"},
        {"LengthEdit", "Габариты расчетного массива грунта", "a — от стены 2 до грани массива"},
        {"WidthEdit", "Габариты расчетного массива грунта", "b — от стены 1 до грани массива"},
        {"HouseDepthEdit", "Габариты расчетного \"угла\" помещения", "сумма высот уровней"},
        {"HouseLengthEdit", "Габариты расчетного \"угла\" помещения", "длина здания до стены 2"},
        {"HouseWidthEdit", "Габариты расчетного \"угла\" помещения", "ширина здания до стены 1"},
    };
    for (const auto& f : fields) {
        const QString tip = control<QLineEdit>(*form_, f.field)->toolTip();
        EXPECT_TRUE(tip.startsWith(q(f.hint) + q("\nНа схеме справа: "))) << f.field << ": " << tip.toStdString();
        EXPECT_TRUE(tip.contains(q(f.pointer))) << f.field << ": " << tip.toStdString();
    }
}

struct Change {
    const char* what;
    std::function<void(TMainForm&)> edit;                    // as the user makes it
    std::function<bool(const plots::BlockGeometry&)> shows;  // the change arrived
    bool warns;                                              // a face is too close after it
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class GeometryViewChange : public GeometryView, public ::testing::WithParamInterface<Change> {};

TEST_P(GeometryViewChange, RedrawsWithTheNewValue)
{
    const Change& c = GetParam();
    const QImage before = view_->grab().toImage();
    const QString description = view_->accessibleDescription();
    ASSERT_FALSE(c.shows(shown())) << c.what;

    c.edit(*form_);
    EXPECT_TRUE(c.shows(shown())) << c.what;
    const QImage after = view_->grab().toImage();
    EXPECT_NE(after, before) << c.what;
    EXPECT_EQ(hasWarningColour(after), c.warns) << c.what;
    if (c.warns) {
        EXPECT_NE(view_->accessibleDescription(), description) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, GeometryViewChange,
    ::testing::Values(
        Change{"block depth", [](TMainForm& f) { retype(f.findChild<QLineEdit*>(QStringLiteral("DepthEdit")), "23"); },
               [](const plots::BlockGeometry& g) { return g.Depth == 23; }, true},
        Change{"building length",
               [](TMainForm& f) { retype(f.findChild<QLineEdit*>(QStringLiteral("HouseLengthEdit")), "5"); },
               [](const plots::BlockGeometry& g) { return g.HouseLength == 5; }, false},
        // The building deepens with it, to 13,5 m: 10,5 m of soil below the
        // floor, less than the 12 m asked for.
        Change{"a level's height in the level table",
               [](TMainForm& f) {
                   f.findChild<QTableWidget*>(QStringLiteral("TempInsideGrid"))->item(1, 1)->setText(q("4,5"));
               },
               [](const plots::BlockGeometry& g) {
                   return g.LevelHeights.size() == 4 && g.LevelHeights[1] == 4.5 && g.HouseDepth == 13.5;
               },
               true},
        Change{"the insulated wall's depth on the enclosure tab",
               [](TMainForm& f) { retype(f.findChild<QLineEdit*>(QStringLiteral("WarmWallDepth")), "4"); },
               [](const plots::BlockGeometry& g) { return g.WarmWallDepth == 4.0; }, false},
        Change{"a layer saved in the layer editor",
               [](TMainForm& f) {
                   auto* list = f.findChild<QListWidget*>(QStringLiteral("LayerListBox"));
                   QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                     list->visualItemRect(list->item(0)).center());
                   retype(f.findChild<QLineEdit*>(QStringLiteral("LayerThicknessEdit")), "1,2");
                   QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("SaveChangesButton")), Qt::LeftButton);
               },
               [](const plots::BlockGeometry& g) {
                   return g.Layers[WallInGround].size() == 1 && std::abs(g.Layers[WallInGround][0] - 1.2) < 1e-6;
               },
               false}));

}  // namespace
}  // namespace kellerix::test
