#include "app/checker/SingleWarningDelegate.h"

#include "app/controls/CollectionListModel.h"
#include "app/checker/SingleWarning.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/canvas/PlanElementControl.h"
#include "data/checker/IProjectError.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "uicomponents/AsTyped.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

namespace vanrik {

namespace {

constexpr int kWarningCardMargin = 2;
constexpr int kWarningStripWidth = 4;
constexpr int kWarningGap = 5;
constexpr int kWarningPadding = 4;
constexpr int kWarningMenuWidth = 22;
constexpr int kWarningMenuHeight = 20;
constexpr int kWarningIconSize = 26;
constexpr qreal kWarningCornerRadius = 4;
constexpr std::uint8_t kWarningZoneStrokeAlpha = 180;

QFont warningBold(QFont font)
{
    font.setBold(true);
    return font;
}

// The text broken at words into at most maxLines lines of the width; the last line shown ends in an ellipsis
// when text is left over.
QStringList wrapWarningText(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < spans.size() && int(i) < maxLines; ++i) {
        const bool last = int(i) == maxLines - 1 && i + 1 < spans.size();
        if (last) {
            lines.append(metrics.elidedText(text.mid(spans[i].first).simplified(), Qt::ElideRight, width));
        } else {
            lines.append(text.mid(spans[i].first, spans[i].second).trimmed());
        }
    }
    return lines;
}

QColor blendWarningColors(const QColor& a, const QColor& b, qreal share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share), float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

} // namespace

SingleWarningDelegate::SingleWarningDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

std::shared_ptr<IProjectError> SingleWarningDelegate::FindingOf(const QModelIndex& index)
{
    const QVariant item = index.data(CollectionListModel::ItemRole);
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<IProjectError>>())
        return item.value<std::shared_ptr<IProjectError>>();
    return nullptr;
}

int SingleWarningDelegate::RowHeight(const QFont& font)
{
    const QFontMetrics text(font);
    const QFontMetrics bold(warningBold(font));
    const int texts = kMessageLines * bold.lineSpacing() + 2 * text.lineSpacing();
    return 2 * kWarningCardMargin + 2 * kWarningPadding + std::max(texts, kPreviewSize);
}

SingleWarningDelegate::Layout SingleWarningDelegate::LayoutOf(const QRect& row, const QFont& font)
{
    const QFontMetrics text(font);
    const QFontMetrics bold(warningBold(font));
    Layout l;
    l.Card = row.adjusted(kWarningCardMargin, kWarningCardMargin, -kWarningCardMargin, -kWarningCardMargin);
    l.Strip = QRect(l.Card.left(), l.Card.top(), kWarningStripWidth, l.Card.height());
    l.Preview = QRect(l.Strip.right() + 1 + kWarningGap, l.Card.center().y() - kPreviewSize / 2, kPreviewSize, kPreviewSize);
    l.MenuButton = QRect(l.Card.right() - kWarningMenuWidth, l.Card.top() + 1, kWarningMenuWidth, kWarningMenuHeight);
    const int left = l.Preview.right() + 1 + kWarningGap;
    const int messageWidth = std::max(0, l.MenuButton.left() - 2 - left);
    const int width = std::max(0, l.Card.right() - kWarningPadding - left);
    l.Message = QRect(left, l.Card.top() + kWarningPadding, messageWidth, kMessageLines * bold.lineSpacing());
    l.Name = QRect(left, l.Message.bottom() + 1, width, text.lineSpacing());
    l.Location = QRect(left, l.Name.bottom() + 1, width, text.lineSpacing());
    return l;
}

SingleWarningDelegate::Layout SingleWarningDelegate::LayoutFor(const IProjectError& error, const QRect& row,
                                                                const QFont& font)
{
    Layout l = LayoutOf(row, font);
    const int lines = std::max(1, int(wrapWarningText(error.ErrorMessage(), warningBold(font), l.Message.width(), kMessageLines).size()));
    const int unused = (kMessageLines - lines) * QFontMetrics(warningBold(font)).lineSpacing();
    // The lines stand together in the middle of the card, beside the preview.
    l.Message.setHeight(l.Message.height() - unused);
    l.Message.translate(0, unused / 2);
    l.Name.translate(0, -unused + unused / 2);
    l.Location.translate(0, -unused + unused / 2);
    return l;
}

SingleWarningDelegate::Texts SingleWarningDelegate::TextsOf(const IProjectError& error, const Layout& layout,
                                                            const QFont& font)
{
    const QFontMetrics metrics(font);
    Texts t;
    t.Message = wrapWarningText(error.ErrorMessage(), warningBold(font), layout.Message.width(), kMessageLines);
    t.Name = metrics.elidedText(error.Name(), Qt::ElideRight, layout.Name.width());
    t.Location = metrics.elidedText(error.FloorNamesZoneNamesConcat().value_or(QString()), Qt::ElideRight,
                                    layout.Location.width());
    return t;
}

QString SingleWarningDelegate::ToolTipAt(const IProjectError& error, const Layout& layout, const QPoint& point)
{
    if (layout.MenuButton.contains(point))
        return qtTrId("SingleWarning_Actions");
    if (layout.Message.contains(point))
        return error.ErrorMessage();
    if (layout.Name.contains(point) && !error.Name().isEmpty())
        return error.FullName().isEmpty() ? error.Name() : error.FullName();
    if (layout.Location.contains(point))
        return error.FloorNamesZoneNamesConcat().value_or(QString());
    if (layout.Preview.contains(point)) {
        switch (ErrorListTemplateSelector::SelectTemplateCore(&error)) {
        case ErrorListTemplateSelector::Template::ProjectTemplate: return qtTrId("SingleWarning_Project");
        case ErrorListTemplateSelector::Template::SystemTemplate: return qtTrId("SingleWarning_System");
        default: return error.Name();
        }
    }
    return QString();
}

QSize SingleWarningDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(0, RowHeight(option.font));
}

void SingleWarningDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto error = FindingOf(index);
    if (!error)
        return;
    const SingleWarning warning(nullptr, error);
    const Layout l = LayoutFor(*error, option.rect, option.font);
    const QPalette& palette = option.palette;
    const bool selected = warning.IsSelected();
    const QColor level = warning.LevelColor().isValid() ? warning.LevelColor() : palette.color(QPalette::Mid);
    QColor background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    if (!selected && (option.state & QStyle::State_MouseOver))
        background = blendWarningColors(background, palette.color(QPalette::Highlight), 0.08);
    const QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    const QColor faint = selected ? blendWarningColors(text, background, 0.25) : palette.color(QPalette::PlaceholderText);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(l.Card).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, kWarningCornerRadius, kWarningCornerRadius);
    painter->fillPath(outline, background);
    // The level strip: the card's left edge, clipped to its rounded outline.
    painter->save();
    painter->setClipPath(outline);
    painter->fillRect(l.Strip, level);
    painter->restore();
    painter->setPen(QPen(level, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline);
    painter->setRenderHint(QPainter::Antialiasing, false);

    paintPreview(*painter, *error, l.Preview, text, option.font);

    const Texts t = TextsOf(*error, l, option.font);
    painter->setPen(text);
    painter->setFont(warningBold(option.font));
    const int boldLine = QFontMetrics(painter->font()).lineSpacing();
    for (int i = 0; i < t.Message.size(); ++i)
        painter->drawText(QRect(l.Message.left(), l.Message.top() + i * boldLine, l.Message.width(), boldLine),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.Message[i]);
    painter->setFont(option.font);
    painter->drawText(l.Name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.Name);
    painter->setPen(faint);
    painter->drawText(l.Location, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.Location);

    painter->setPen(text);
    painter->drawText(l.MenuButton, Qt::AlignCenter, QStringLiteral("⋯"));

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = l.Card.adjusted(2, 2, -2, -2);
        focus.backgroundColor = background;
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QPixmap SingleWarningDelegate::elementPicture(const IProjectError& error) const
{
    const auto element = std::dynamic_pointer_cast<PlanElement>(error.Element());
    if (!element || !element->ElementType())
        return {};
    const auto type = element->ElementType();
    const bool sensor = bool(std::dynamic_pointer_cast<Sensor>(element));
    // A sensor and an actuator of one type would get different generated symbols; the key tells them apart.
    const void* key = reinterpret_cast<const char*>(type.get()) + (sensor ? 1 : 0);
    if (const auto it = m_pictures.constFind(key); it != m_pictures.constEnd())
        return *it;
    QPixmap picture = PlanElementIconConverter::TypePixmap(type, kPreviewSize - 4);
    if (picture.isNull())
        picture = QPixmap::fromImage(PlanElementControl::GeneratedSymbol(type.get(), sensor)
                                         .scaled(kPreviewSize - 4, kPreviewSize - 4, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
    m_pictures.insert(key, picture);
    return picture;
}

void SingleWarningDelegate::paintPreview(QPainter& painter, const IProjectError& error, const QRect& box,
                                         const QColor& text, const QFont& font) const
{
    using T = ErrorListTemplateSelector::Template;
    switch (ErrorListTemplateSelector::SelectTemplateCore(&error)) {
    case T::PlanElementTemplate: {
        const QPixmap picture = elementPicture(error);
        if (!picture.isNull()) {
            const QSize size = picture.deviceIndependentSize().toSize();
            painter.drawPixmap(QRect(QPoint(0, 0), size).translated(box.center() - QRect(QPoint(0, 0), size).center()), picture);
        }
        break;
    }
    case T::ZoneTemplate: {
        const auto zone = std::dynamic_pointer_cast<Zone>(error.Element());
        if (!zone)
            break;
        VanrikColor stroke = zone->ZoneColor();
        stroke.A = kWarningZoneStrokeAlpha;
        const QRectF swatch(box.center().x() - kWarningIconSize / 2.0 + 0.5, box.center().y() - kWarningIconSize / 2.0 + 0.5,
                            kWarningIconSize - 1, kWarningIconSize - 1);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor::fromRgba(zone->ZoneColor().ToQRgb()));
        painter.setPen(QPen(QColor::fromRgba(stroke.ToQRgb()), 2));
        painter.drawRoundedRect(swatch, 3, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    }
    case T::FloorTemplate: {
        const auto* finding = dynamic_cast<const ProjectErrorFloorVM*>(&error);
        const QString name = finding && finding->Floor() ? finding->Floor()->ShortName() : QString();
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * 0.85);
        const QStringList lines = wrapWarningText(name, small, box.width(), 2);
        painter.setFont(small);
        painter.setPen(text);
        const int line = QFontMetrics(small).lineSpacing();
        const int top = box.center().y() - int(lines.size()) * line / 2;
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(box.left(), top + i * line, box.width(), line), Qt::AlignCenter | Qt::TextSingleLine,
                             lines[i]);
        painter.setFont(font);
        break;
    }
    case T::ProjectTemplate:
    case T::SystemTemplate: {
        const auto glyph = ErrorListTemplateSelector::SelectTemplateCore(&error) == T::ProjectTemplate ? VanrikFontIcon::Info
                                                                                                        : VanrikFontIcon::Settings;
        VanrikFontIcon::CreateFontIcon(glyph, kWarningIconSize)
            .paint(&painter, QRect(box.center().x() - kWarningIconSize / 2, box.center().y() - kWarningIconSize / 2, kWarningIconSize, kWarningIconSize));
        break;
    }
    case T::None:
        break;
    }
}

bool SingleWarningDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Layout l = LayoutOf(option.rect, option.font);
        if (l.MenuButton.contains(mouse->position().toPoint())) {
            if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && option.widget)
                Q_EMIT MenuRequested(index, option.widget->mapToGlobal(l.MenuButton.bottomLeft()));
            // The button's clicks are its own: no double click on it jumps to the target.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool SingleWarningDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const auto error = FindingOf(index);
    const QString tip = error ? ToolTipAt(*error, LayoutFor(*error, option.rect, option.font), event->pos()) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), AsTyped::ToolTip(tip), view->viewport(), option.rect);
    return true;
}

} // namespace vanrik
