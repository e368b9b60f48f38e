#pragma once

#include "data/export/PdfDocumentInfo.h"
#include "data/model/VanrikColor.h"
#include "utility/NText.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QVector2D>

namespace vanrik {

class IAppSettings;
class IProjectRepository;

// Small drawing helpers shared by the PDF writers; page coordinates are points from the page's top left.
class PdfDrawingExtensions
{
public:
    // Arial (Liberation Sans where substituted) of a point size.
    static QFont ArialFont(double pointSize, bool bold);
    static QPointF ToXPoint(const QVector2D& point);
    static QColor ToXColor(const VanrikColor& color);

    // Black text; Qt::AlignLeft | Qt::AlignTop when no alignment is given. At a point the alignment places the text
    // relative to the point (top-centre: the point is the middle of the text's top edge).
    static void DrawString(QPainter& painter, const NText& text, const QFont& font, const QPointF& position,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static void DrawString(QPainter& painter, const NText& text, const QFont& font, const QRectF& rectangle,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

    // ArgumentError "WidthAndHeightCannotBeNegative" for a negative size.
    static QRectF CreateRect(const QPointF& corner, double width, double height);
    static QRectF CreateRect(const QPointF& corner, const QVector2D& size);

    static void SetProducer(PdfDocumentInfo& info, const QString& text);
    // Author: the setting "CreatorName" unless empty, else "vanrik"; Subject: the project's object name or "";
    // Creator and Producer "vanrik".
    static void SetVanrikMetadata(PdfDocumentInfo& info, IAppSettings& settings, const IProjectRepository* projects);
};

} // namespace vanrik
