#include "plots/geometry_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/number_text.h"
#include "plots/painting.h"
#include "plots/qt_text.h"

namespace kellerix::plots {

const QColor WarningColour(215, 25, 25);

namespace {

const QColor SoilColour(226, 208, 172);
const QColor RoomColour(255, 255, 255);
const QColor GroundColour(60, 130, 40);
const QColor CutFaceColour(120, 120, 120);
// The layers of an enclosure, slot 0 (the room side) first; a layer keeps
// its colour in both views.
const QColor LayerColours[] = {QColor(140, 140, 140), QColor(245, 214, 80),  QColor(95, 95, 95),
                               QColor(235, 150, 110), QColor(150, 190, 120), QColor(120, 160, 210)};

constexpr double Pad = 6;

// A text marked with QT_TRANSLATE_NOOP in the context "GeometryPicture".
QString translated(const char* text) { return QCoreApplication::translate("GeometryPicture", text); }

QString metres(double value, char sep) { return qtext(formatGeneral(roundTo(static_cast<Ext>(value), -2), sep)); }

QColor layerColour(std::size_t slot) { return LayerColours[slot % std::size(LayerColours)]; }

// A level's colour, pale enough for its label to read on it.
QColor levelColour(std::size_t level)
{
    const QColor c = LevelColours[level % 8];
    auto pale = [](int v) { return (v + 3 * 255) / 4; };
    return QColor(pale(c.red()), pale(c.green()), pale(c.blue()));
}

// The layers of an enclosure drawn inward from its outer face at `outer`
// (a pixel coordinate), the last slot (the soil side) outermost; each at
// least MinimumLayerPixels, all together at most `room` pixels. `place`
// gets each layer's slot and its span; returns the drawn thickness.
template <class Place>
double stackLayers(const std::vector<double>& thicknesses, double outer, double direction, double room, double ppm,
                   Place place)
{
    double drawn = 0;
    for (std::size_t n = thicknesses.size(); n-- > 0;) {
        const double width = std::min(std::max(thicknesses[n] * ppm, MinimumLayerPixels), room - drawn);
        if (width <= 0) break;
        const double a = outer - direction * drawn, b = outer - direction * (drawn + width);
        place(n, std::min(a, b), std::max(a, b));
        drawn += width;
    }
    return drawn;
}

bool readDimension(const std::string& text, char sep, bool positive, const char* field, double& value, QString& problem)
{
    Ext v = 0;
    if (!tryParseReal(text, sep, v) || !std::isfinite(static_cast<double>(v))) {
        problem = QCoreApplication::translate("GeometryPicture", "Схема не построена: %1 «%2» — не число")
                      .arg(translated(field), qtext(text));
        return false;
    }
    if (positive ? !(v > 0) : !(v >= 0)) {
        problem = positive ? QCoreApplication::translate("GeometryPicture",
                                                         "Схема не построена: %1 «%2» должна быть больше нуля")
                           : QCoreApplication::translate("GeometryPicture",
                                                         "Схема не построена: %1 «%2» не может быть меньше нуля");
        problem = problem.arg(translated(field), qtext(text));
        return false;
    }
    value = static_cast<double>(v);
    return true;
}

}  // namespace

GeometryReading readGeometry(const CalculationParameters& p, char sep)
{
    GeometryReading out;
    BlockGeometry g;
    const struct {
        const std::string& text;
        double& value;
        bool positive;
        const char* field;
    } dimensions[] = {
        {p.Depth, g.Depth, true, QT_TRANSLATE_NOOP("GeometryPicture", "глубина расчетного массива")},
        {p.Length, g.Length, true, QT_TRANSLATE_NOOP("GeometryPicture", "длина расчетного массива")},
        {p.Width, g.Width, true, QT_TRANSLATE_NOOP("GeometryPicture", "ширина расчетного массива")},
        {p.HouseDepth, g.HouseDepth, false, QT_TRANSLATE_NOOP("GeometryPicture", "глубина части здания")},
        {p.HouseLength, g.HouseLength, false, QT_TRANSLATE_NOOP("GeometryPicture", "длина части здания")},
        {p.HouseWidth, g.HouseWidth, false, QT_TRANSLATE_NOOP("GeometryPicture", "ширина части здания")},
    };
    for (const auto& d : dimensions)
        if (!readDimension(d.text, sep, d.positive, d.field, d.value, out.Problem)) return out;

    const auto margins = faceMargins(p, sep);
    if (!margins) return out;  // not reached: every dimension converted above
    g.Margins = *margins;

    Ext warm = 0;
    if (tryParseReal(p.WarmWallDepth, sep, warm) && warm >= 0) g.WarmWallDepth = static_cast<double>(warm);

    int count = 0;
    if (!tryParseInt(p.TemperatureLevelsCount, count)) count = static_cast<int>(p.Levels.size());
    const std::size_t levels = std::min(p.Levels.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t n = 0; n < levels; ++n) {
        Ext h = 0;
        if (!tryParseReal(p.Levels[n].Height, sep, h) || h < 0) {
            g.LevelHeights.clear();
            g.LevelNames.clear();
            break;
        }
        g.LevelHeights.push_back(static_cast<double>(h));
        g.LevelNames.push_back(p.Levels[n].Name);
    }

    for (int b = 0; b < BorderCount; ++b) {
        const auto border = static_cast<std::size_t>(b);
        for (int slot = 0; slot < layerCount(p, b); ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            const double t = p.LayerParsArray[border][s][Thickness];
            if (!(t > 0) || !std::isfinite(t)) continue;
            g.Layers[border].push_back(t);
            g.LayerNames[border].push_back(p.LayerNamesArray[border][s]);
        }
    }
    out.Geometry = g;
    return out;
}

GeometryLayout layoutGeometry(const BlockGeometry& g, const QRectF& area, double lineHeight, char sep)
{
    GeometryLayout out;
    const double row = lineHeight + 4;  // one row of dimension lines with their texts
    const double gap = row;             // between the plan's dimensions and the section
    const double across = std::max(g.Length, g.HouseLength);
    const double down = std::max({g.Width, g.HouseWidth, g.Depth, g.HouseDepth});
    const double ppmAcross = (area.width() - 2 * Pad - 4 * row - gap) / (2 * across);
    const double ppmDown = (area.height() - 2 * Pad - 3 * row - 2 * lineHeight - 4) / down;
    const double ppm = std::max(0.0, std::min(ppmAcross, ppmDown));  // 0: no room to draw in
    out.PixelsPerMetre = ppm;

    const double contentWidth = 2 * across * ppm + 4 * row + gap;
    const double planX = area.left() + std::max(Pad, (area.width() - contentWidth) / 2);
    const double sectionX = planX + across * ppm + 2 * row + gap;
    const double top = area.top() + Pad + 3 * row;
    out.PlanCaption = QRectF(planX, area.top() + Pad, across * ppm, lineHeight);
    out.SectionCaption = QRectF(sectionX, area.top() + Pad, across * ppm, lineHeight);
    out.PlanBlock = QRectF(planX, top, g.Length * ppm, g.Width * ppm);
    out.PlanBuilding = QRectF(planX, top, g.HouseLength * ppm, g.HouseWidth * ppm);
    out.SectionBlock = QRectF(sectionX, top, g.Length * ppm, g.Depth * ppm);
    out.SectionBuilding = QRectF(sectionX, top, g.HouseLength * ppm, g.HouseDepth * ppm);
    out.Note = QRectF(area.left() + Pad, top + down * ppm + 4, area.width() - 2 * Pad, 2 * lineHeight);

    // The enclosures. In the section wall 2 is insulated down to the
    // insulated wall's depth and the floor lies under the room; the plan is
    // cut below the insulation.
    auto layerBand = [&](int border, std::size_t slot, const QRectF& r) {
        const auto b = static_cast<std::size_t>(border);
        out.Layers.push_back({r, layerColour(slot),
                              QCoreApplication::translate("GeometryPicture", "%1, слой %2: %3 — %4 м")
                                  .arg(qtext(borderName(border)))
                                  .arg(slot + 1)
                                  .arg(qtext(g.LayerNames[b][slot]), metres(g.Layers[b][slot], sep))});
    };
    const QRectF& sb = out.SectionBuilding;
    const double warm = std::clamp(g.WarmWallDepth.value_or(0.0), 0.0, g.HouseDepth) * ppm;
    const double upperWall = stackLayers(
        g.Layers[InsulatedWallInGround], sb.right(), 1, sb.width(), ppm, [&](std::size_t slot, double a, double b) {
            if (warm > 0) layerBand(InsulatedWallInGround, slot, QRectF(a, sb.top(), b - a, warm));
        });
    const double lowerWall =
        stackLayers(g.Layers[WallInGround], sb.right(), 1, sb.width(), ppm, [&](std::size_t slot, double a, double b) {
            if (sb.height() > warm)
                layerBand(WallInGround, slot, QRectF(a, sb.top() + warm, b - a, sb.height() - warm));
        });
    const double wallAtFloor = sb.height() > warm ? lowerWall : upperWall;
    const double floor =
        stackLayers(g.Layers[Floor], sb.bottom(), 1, sb.height(), ppm, [&](std::size_t slot, double a, double b) {
            layerBand(Floor, slot, QRectF(sb.left(), a, sb.width() - wallAtFloor, b - a));
        });
    out.SectionRoom = QRectF(sb.left(), sb.top(), std::max(0.0, sb.width() - std::max(upperWall, lowerWall)),
                             std::max(0.0, sb.height() - floor));

    const QRectF& pb = out.PlanBuilding;
    const double wall2 =
        stackLayers(g.Layers[WallInGround], pb.right(), 1, pb.width(), ppm, [&](std::size_t slot, double a, double b) {
            layerBand(WallInGround, slot, QRectF(a, pb.top(), b - a, pb.height()));
        });
    const double wall1 = stackLayers(g.Layers[WallInGround], pb.bottom(), 1, pb.height(), ppm,
                                     [&](std::size_t slot, double a, double b) {
                                         layerBand(WallInGround, slot, QRectF(pb.left(), a, pb.width() - wall2, b - a));
                                     });
    out.PlanRoom = QRectF(pb.left(), pb.top(), std::max(0.0, pb.width() - wall2), std::max(0.0, pb.height() - wall1));

    // The levels, level 1 from the ground surface down.
    double levelTop = sb.top();
    for (std::size_t n = 0; n < g.LevelHeights.size(); ++n) {
        const QRectF band = QRectF(out.SectionRoom.left(), levelTop, out.SectionRoom.width(), g.LevelHeights[n] * ppm)
                                .intersected(out.SectionRoom);
        levelTop += g.LevelHeights[n] * ppm;
        if (band.isEmpty()) continue;
        const QString label =
            QCoreApplication::translate("GeometryPicture", "%1: %2 м").arg(n + 1).arg(metres(g.LevelHeights[n], sep));
        out.Levels.push_back({band, levelColour(n),
                              QCoreApplication::translate("GeometryPicture", "Уровень %1 «%2»: высота %3 м")
                                  .arg(n + 1)
                                  .arg(qtext(g.LevelNames[n]), metres(g.LevelHeights[n], sep))});
        if (band.height() >= lineHeight) out.LevelLabels.push_back({band, label});
    }

    // The faces: the far ones with their distances, and those through the
    // building, across which no heat flows.
    const FaceMargin& bottom = g.Margins[static_cast<std::size_t>(BlockFace::Bottom)];
    const FaceMargin& length = g.Margins[static_cast<std::size_t>(BlockFace::Length)];
    const FaceMargin& width = g.Margins[static_cast<std::size_t>(BlockFace::Width)];
    const QRectF& pl = out.PlanBlock;
    const QRectF& se = out.SectionBlock;
    out.Faces = {
        {QLineF(pl.topRight(), pl.bottomRight()), BlockFace::Length, length.TooClose},
        {QLineF(pl.bottomLeft(), pl.bottomRight()), BlockFace::Width, width.TooClose},
        {QLineF(se.topRight(), se.bottomRight()), BlockFace::Length, length.TooClose},
        {QLineF(se.bottomLeft(), se.bottomRight()), BlockFace::Bottom, bottom.TooClose},
        {QLineF(pl.topLeft(), pl.topRight()), std::nullopt, false},
        {QLineF(pl.topLeft(), pl.bottomLeft()), std::nullopt, false},
        {QLineF(se.topLeft(), se.bottomLeft()), std::nullopt, false},
    };

    // Dimension lines: along the top of both views the building's length
    // and the distance a beyond wall 2, then the block's length; down the
    // right of the plan the building's width and b beyond wall 1, then the
    // block's width; down the right of the section the building's depth and
    // c under the floor, then the block's depth.
    // A distance's text loses its spaces and unit where it does not fit.
    auto compact = [](const QString& text) {
        QString c = text;
        const QString unit = QLatin1Char(' ') + QCoreApplication::translate("GeometryPicture", "м");
        if (c.endsWith(unit)) c.chop(unit.size());
        return c.remove(QLatin1Char(' '));
    };
    auto horizontal = [&](double x0, double x1, int rowIndex, const QString& text, bool warning) {
        const double y = top - 3 - rowIndex * row;
        out.Dimensions.push_back({QPointF(x0, y), QPointF(x1, y), text,
                                  QRectF(x0, y - lineHeight - 1, x1 - x0, lineHeight), warning, compact(text)});
    };
    auto vertical = [&](double x, double y0, double y1, int rowIndex, const QString& text, bool warning) {
        const double at = x + 3 + rowIndex * row;
        out.Dimensions.push_back(
            {QPointF(at, y0), QPointF(at, y1), text, QRectF(at + 1, y0, lineHeight, y1 - y0), warning, compact(text)});
    };
    const QString a =
        QCoreApplication::translate("GeometryPicture", "a = %1 м").arg(metres(static_cast<double>(length.Margin), sep));
    const QString b =
        QCoreApplication::translate("GeometryPicture", "b = %1 м").arg(metres(static_cast<double>(width.Margin), sep));
    const QString c =
        QCoreApplication::translate("GeometryPicture", "c = %1 м").arg(metres(static_cast<double>(bottom.Margin), sep));
    for (const QRectF& block : {out.PlanBlock, out.SectionBlock}) {
        horizontal(block.left(), block.left() + g.HouseLength * ppm, 0, metres(g.HouseLength, sep), false);
        horizontal(block.left() + g.HouseLength * ppm, block.right(), 0, a, length.TooClose);
        horizontal(block.left(), block.right(), 1, metres(g.Length, sep), false);
    }
    const double planRight = out.PlanBlock.left() + across * ppm;
    vertical(planRight, pl.top(), pl.top() + g.HouseWidth * ppm, 0, metres(g.HouseWidth, sep), false);
    vertical(planRight, pl.top() + g.HouseWidth * ppm, pl.bottom(), 0, b, width.TooClose);
    vertical(planRight, pl.top(), pl.bottom(), 1, metres(g.Width, sep), false);
    const double sectionRight = out.SectionBlock.left() + across * ppm;
    vertical(sectionRight, se.top(), se.top() + g.HouseDepth * ppm, 0, metres(g.HouseDepth, sep), false);
    vertical(sectionRight, se.top() + g.HouseDepth * ppm, se.bottom(), 0, c, bottom.TooClose);
    vertical(sectionRight, se.top(), se.bottom(), 1, metres(g.Depth, sep), false);
    // The insulated wall's depth, in the soil beside wall 2.
    if (warm > 0) {
        const double x = sb.right() + 4;
        out.Dimensions.push_back(
            {QPointF(x, sb.top()), QPointF(x, sb.top() + warm),
             QCoreApplication::translate("GeometryPicture", "утепл. %1 м").arg(metres(*g.WarmWallDepth, sep)),
             QRectF(x + 4, sb.top() + 2, std::max(0.0, out.SectionBlock.right() - x - 8), lineHeight), false,
             metres(*g.WarmWallDepth, sep)});
    }
    return out;
}

// ------------------------------------------------------------------ picture

GeometryPicture::GeometryPicture(const CalculationParameters& p, char decimalSeparator)
    : Picture(decimalSeparator), reading_(readGeometry(p, decimalSeparator))
{
}

QString GeometryPicture::title() const
{
    return QCoreApplication::translate("GeometryPicture", "Схема расчетного массива");
}

QString GeometryPicture::summary() const
{
    if (!reading_.Geometry) return reading_.Problem;
    const BlockGeometry& g = *reading_.Geometry;
    auto m = [this](double v) { return number(v, 2); };
    QString text =
        QCoreApplication::translate(
            "GeometryPicture", "План и разрез в масштабе: массив грунта %1 × %2 м, глубиной %3 м; здание %4 × %5 м, "
                               "глубиной %6 м")
            .arg(m(g.Length), m(g.Width), m(g.Depth), m(g.HouseLength), m(g.HouseWidth), m(g.HouseDepth));
    if (!g.LevelHeights.empty())
        text += QCoreApplication::translate("GeometryPicture", "; подземных уровней: %1").arg(g.LevelHeights.size());
    if (g.WarmWallDepth)
        text += QCoreApplication::translate("GeometryPicture", "; утепление стены до %1 м").arg(m(*g.WarmWallDepth));
    const auto& margins = g.Margins;
    text += QCoreApplication::translate("GeometryPicture",
                                        "; от стены 2 до грани массива a = %1 м, от стены 1 b = %2 м, от пола c = %3 м")
                .arg(m(static_cast<double>(margins[1].Margin)), m(static_cast<double>(margins[2].Margin)),
                     m(static_cast<double>(margins[0].Margin)));
    QStringList close;
    for (const FaceMargin& f : margins)
        if (f.TooClose) close << QCoreApplication::translate("Run", f.Name);
    if (!close.isEmpty())
        text += QCoreApplication::translate("GeometryPicture", "; ближе %1 м к зданию: %2")
                    .arg(m(MinimumSoilMargin), close.join(QStringLiteral(", ")));
    return text;
}

GeometryLayout GeometryPicture::layout(const QRectF& area, double lineHeight) const
{
    if (!reading_.Geometry) return {};
    return layoutGeometry(*reading_.Geometry, area, lineHeight, sep_);
}

void GeometryPicture::paint(QPainter& p, const QRectF& area) const
{
    p.save();
    const QFontMetricsF fm(p.font());
    if (!reading_.Geometry) {
        p.setPen(Ink);
        p.drawText(area.adjusted(Pad, Pad, -Pad, -Pad), Qt::AlignCenter | Qt::TextWordWrap, reading_.Problem);
        p.restore();
        return;
    }
    const GeometryLayout l = layout(area, fm.height());

    // The soil and the rooms, with crisp edges: every area keeps its exact
    // colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(l.PlanBlock, SoilColour);
    p.fillRect(l.SectionBlock, SoilColour);
    p.fillRect(l.PlanBuilding, RoomColour);
    p.fillRect(l.SectionBuilding, RoomColour);
    for (const Band& b : l.Levels) p.fillRect(b.Rect, b.Colour);
    for (const Band& b : l.Layers) p.fillRect(b.Rect, b.Colour);

    // The building's outline and the levels' boundaries.
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    for (const QRectF& r : {l.PlanBuilding, l.SectionBuilding}) {
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.setPen(QPen(Ink.lighter(250), 1, Qt::DashLine));
    for (std::size_t n = 0; n + 1 < l.Levels.size(); ++n)
        p.drawLine(l.Levels[n].Rect.bottomLeft(), l.Levels[n].Rect.bottomRight());

    // The ground surface beside the building, on the soil.
    p.setPen(QPen(GroundColour, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(l.SectionBuilding.right(), l.SectionBlock.top() - 1.5),
               l.SectionBlock.topRight() - QPointF(0, 1.5));

    // The faces; a face too close in a broad line just outside the block.
    for (const FaceLine& f : l.Faces) {
        if (!f.Face) {
            p.setPen(QPen(CutFaceColour, 1, Qt::DashDotLine));
            p.drawLine(f.Line);
        } else if (f.TooClose) {
            p.setPen(QPen(WarningColour, 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(f.Line.translated(f.Line.dx() == 0 ? QPointF(1.5, 0) : QPointF(0, 1.5)));
        } else {
            p.setPen(QPen(Ink, 1));
            p.drawLine(f.Line);
        }
    }

    p.setRenderHint(QPainter::Antialiasing, true);
    // Dimension lines with slashes at their ends, and their texts.
    for (const DimensionLine& d : l.Dimensions) {
        if (QLineF(d.A, d.B).length() < 0.5) continue;
        const QColor colour = d.Warning ? WarningColour : Ink;
        p.setPen(QPen(colour, d.Warning ? 1.5 : 1));
        p.drawLine(d.A, d.B);
        for (const QPointF& end : {d.A, d.B}) p.drawLine(end + QPointF(-3, 3), end + QPointF(3, -3));
        p.setPen(colour);
        const QFontMetricsF metrics(p.font());
        auto fitting = [&](double room) { return metrics.horizontalAdvance(d.Text) <= room - 2 ? d.Text : d.Number; };
        if (d.Vertical() && d.TextRect.width() < d.TextRect.height()) {
            p.save();
            p.translate(d.TextRect.left(), d.TextRect.center().y());
            p.rotate(-90);
            p.drawText(QRectF(-d.TextRect.height() / 2 - 60, 0, d.TextRect.height() + 120, d.TextRect.width()),
                       Qt::AlignHCenter | Qt::AlignTop, fitting(d.TextRect.height()));
            p.restore();
        } else if (d.Vertical()) {
            // Beside a short line: the number alone when the words do not fit.
            const QString text = metrics.horizontalAdvance(d.Text) <= d.TextRect.width() ? d.Text : d.Number;
            if (metrics.horizontalAdvance(text) <= d.TextRect.width())
                p.drawText(d.TextRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            p.drawText(d.TextRect.adjusted(-60, 0, 60, 0), Qt::AlignHCenter | Qt::AlignBottom,
                       fitting(d.TextRect.width()));
        }
    }

    // Level labels, where they fit.
    p.setPen(Ink);
    for (const LevelLabel& label : l.LevelLabels)
        if (fm.horizontalAdvance(label.Text) <= label.Rect.width() - 4)
            p.drawText(label.Rect, Qt::AlignCenter, label.Text);

    // Captions and the note on the rule.
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(l.PlanCaption, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               QCoreApplication::translate("GeometryPicture", "План"));
    p.drawText(l.SectionCaption, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               QCoreApplication::translate("GeometryPicture", "Разрез по длине"));
    QFont plain = bold;
    plain.setBold(false);
    p.setFont(plain);
    auto note = [&](int line, const QString& text) {
        p.drawText(QPointF(l.Note.left(), l.Note.top() + line * fm.height() + fm.ascent()),
                   fm.elidedText(text, Qt::ElideRight, l.Note.width()));
    };
    note(0,
         QCoreApplication::translate("GeometryPicture", "a, b, c — от здания до граней массива; нужно не меньше %1 м")
             .arg(number(MinimumSoilMargin, 0)));
    bool anyClose = false;
    for (const FaceMargin& f : reading_.Geometry->Margins) anyClose = anyClose || f.TooClose;
    if (anyClose) {
        p.setPen(WarningColour);
        note(1, QCoreApplication::translate("GeometryPicture",
                                            "Красным — грани ближе %1 м: потери нижних уровней занижены")
                    .arg(number(MinimumSoilMargin, 0)));
    }
    p.restore();
}

QString GeometryPicture::describe(const QPointF& point, const QRectF& area) const
{
    return describe(point, area, QFontMetricsF(QFont()).height());
}

QString GeometryPicture::describe(const QPointF& point, const QRectF& area, double lineHeight) const
{
    if (!reading_.Geometry) return {};
    const GeometryLayout l = layout(area, lineHeight);
    for (const Band& b : l.Layers)
        if (b.Rect.adjusted(-1, -1, 1, 1).contains(point)) return b.Text;
    for (const Band& b : l.Levels)
        if (b.Rect.contains(point)) return b.Text;
    const double ppm = l.PixelsPerMetre;
    if (l.PlanBlock.contains(point)) {
        const QPointF m = (point - l.PlanBlock.topLeft()) / ppm;
        return QCoreApplication::translate("GeometryPicture", "План: длина %1 м, ширина %2 м")
            .arg(number(m.x(), 1), number(m.y(), 1));
    }
    if (l.SectionBlock.contains(point)) {
        const QPointF m = (point - l.SectionBlock.topLeft()) / ppm;
        return QCoreApplication::translate("GeometryPicture", "Разрез: длина %1 м, глубина %2 м")
            .arg(number(m.x(), 1), number(m.y(), 1));
    }
    return {};
}

}  // namespace kellerix::plots
