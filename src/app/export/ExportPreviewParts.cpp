#include "app/export/ExportPreviewParts.h"

#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikProgressBar.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"

#include <QBoxLayout>
#include <QToolButton>

namespace vanrik {

ExportPreviewParts::Tools ExportPreviewParts::AddTools(QWidget* parent, QBoxLayout* row)
{
    const auto tool = [parent, row](const char* name, VanrikFontIcon::Glyph glyph, const char* tip) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setIcon(VanrikFontIcon::CreateFontIcon(glyph, 18));
        b->setToolTip(qtTrId(tip));
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    Tools tools;
    tools.refresh = tool("RefreshButton", VanrikFontIcon::Refresh, "ExportPage_Refresh");
    tools.zoomIn = tool("ZoomInButton", VanrikFontIcon::ZoomIn, "ExportPage_ZoomIn");
    tools.zoomOut = tool("ZoomOutButton", VanrikFontIcon::ZoomOut, "ExportPage_ZoomOut");
    return tools;
}

bool ExportPreviewParts::IsLoadingShown(const QWidget* previewGrid)
{
    return !previewGrid->findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly).isEmpty();
}

void ExportPreviewParts::ShowLoading(QWidget* previewGrid, bool loading)
{
    const bool shown = IsLoadingShown(previewGrid);
    if (!loading) {
        if (shown)
            OverlayHelper::RemoveAllOverlays(previewGrid);
        return;
    }
    if (shown)
        return;
    auto* progress = new VanrikProgressBar();
    progress->setObjectName(QStringLiteral("PreviewProgress"));
    ModalPopupWindow* popup = OverlayHelper::AddFixedSizeOverlay(progress, previewGrid, QString(), true, QMargins(0, 0, 0, 0));
    popup->setObjectName(QStringLiteral("LoadingOverlay"));
    popup->SetDisableClosing(true);
}

} // namespace vanrik
