#pragma once

class QBoxLayout;
class QToolButton;
class QWidget;

namespace vanrik {

// What the export pages with a live preview share around it: the refresh and zoom buttons, and the progress that
// covers the preview while it loads.
class ExportPreviewParts
{
public:
    struct Tools
    {
        QToolButton* refresh;
        QToolButton* zoomIn;
        QToolButton* zoomOut;
    };

    // The three buttons side by side, added to the row.
    static Tools AddTools(QWidget* parent, QBoxLayout* row);
    // Covers the preview grid with a progress bar the user cannot close while it loads, once; uncovers it when not.
    static void ShowLoading(QWidget* previewGrid, bool loading);
    static bool IsLoadingShown(const QWidget* previewGrid);
};

} // namespace vanrik
