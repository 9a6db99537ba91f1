#pragma once
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfTextBox.h"
#include "files/rtfreader/RtfToken.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <map>
#include <optional>

namespace quireline {

/// What a drawn shape says about itself: a shape (\shp), a group of shapes (\shpgrp) or an old
/// drawing object (\do). Collects its position words and its named properties ({\sp{\sn name}
/// {\sv value}}), and turns them into the box its text is laid out in.
///
/// Positions are twips from the left and top of what the shape is placed relative to (page,
/// margin or column across; page, margin or paragraph down). A shape of a group is placed in
/// the group's own units, scaled to the group's box.
class RtfShape {
public:
    enum class Kind { Shape, Group, DrawingObject };

    explicit RtfShape(Kind kind, const RtfShape* group = nullptr);

    Kind kind() const { return kind_; }
    /// Takes a position or drawing word of the shape; false for any other word.
    bool apply(const RtfToken& token);

    /// A property's name and value, as the text of its {\sn} and {\sv} groups.
    void addPropertyName(const QString& text);
    void addPropertyValue(const QString& text);
    /// Stores the property whose name and value were given since the last one.
    void endProperty();
    /// A named property as a number; `fallback` when it is missing or not a number.
    qint64 number(const char* name, qint64 fallback) const;

    /// The picture of the pib property.
    void setPicture(const QImage& image) { picture_ = image; }
    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }

    /// Whether the shape lies behind the text (a decoration under it).
    bool behindText() const;
    /// Whether the shape is a plain rectangle that shows a border or a fill.
    bool visibleRectangle() const;
    /// Whether the shape grows to hold its text (fFitShapeToText, or no height of its own);
    /// other shapes keep their height and cut their text off at it.
    bool growsWithText() const;
    /// Its size in twips, each side between 1 twip and the page's.
    QSizeF size(const RtfPageGeometry& page) const;
    /// The box of its text on `page`: its width and place across the column, border, fill, the
    /// space between its edges and its text, and its height when the box is seen and the text
    /// around it keeps clear of it.
    RtfTextBox textBox(const RtfPageGeometry& page) const;
    /// Where the shape stands on the page of its anchor when it stands out of the text's flow:
    /// placed down the page or its margins, or down from its paragraph with the text running
    /// under or over it (\shpwr3). None for a shape that stays in the text, and for the shapes
    /// of a group.
    std::optional<TextPageFurniture::BoxPlacement> placement() const;

private:
    enum class Across { Page, Margin, Column };
    enum class Down { Page, Margin, Paragraph };
    /// The left and right edges in twips, relative to what `across` says.
    std::pair<double, double> horizontalEdges() const;
    double scaleToGroup() const;

    Kind kind_;
    // The group's box and the units of its shapes, for a shape inside a group.
    bool inGroup_ = false;
    double groupLeft_ = 0;
    double groupRight_ = 0;
    double groupUnitsLeft_ = 0;
    double groupUnitsRight_ = 1;
    Across groupAcross_ = Across::Column;

    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 0;
    int32_t bottom_ = 0;
    int32_t sizeX_ = -1;  ///< \dpxsize: width of an old drawing object, -1 when not given
    int32_t sizeY_ = -1;
    Across across_ = Across::Column;
    Down down_ = Down::Paragraph;
    int order_ = 0;  ///< \shpz
    bool behindText_ = false;
    int wrap_ = 0;  ///< \shpwrN: how the text runs around the shape
    // Old drawing objects.
    bool rectangle_ = false;
    bool lineHollow_ = false;
    int32_t lineWidth_ = 15;
    int lineRgb_[3] = {0, 0, 0};
    int fillPattern_ = 0;
    int fillBackground_[3] = {255, 255, 255};
    int fillForeground_[3] = {0, 0, 0};
    int32_t textMargin_ = -1;

    QString name_;
    QString value_;
    std::map<QString, QString> properties_;
    QImage picture_;
};

} // namespace quireline
