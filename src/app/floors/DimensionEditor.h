#pragma once

#include "utility/Signal.h"

#include <QVector2D>
#include <QWidget>
#include <memory>
#include <optional>

class QDoubleSpinBox;
class QPushButton;
class QToolButton;

namespace vanrik {

class DimensionEditorViewModel;

// Width and height of a plan's paper in millimetres, with the aspect-ratio lock, the A3 to A0 presets, one undo
// step and the reset to the PDF page's own size. The host binds ParentDimension and the lock both ways.
class DimensionEditor : public QWidget
{
    Q_OBJECT
public:
    explicit DimensionEditor(QWidget* parent = nullptr);
    ~DimensionEditor() override;

    const std::shared_ptr<DimensionEditorViewModel>& ViewModel() const { return m_vm; }

    QVector2D ParentDimension() const { return m_parentDimension; }
    void SetParentDimension(QVector2D value);
    void SetPDFDimension(std::optional<QVector2D> value);
    bool IsAspectRatioLocked() const { return m_locked; }
    void SetIsAspectRatioLocked(bool value);

    QDoubleSpinBox* WidthBox() const { return m_width; }
    QDoubleSpinBox* HeightBox() const { return m_height; }
    QToolButton* LockButton() const { return m_lock; }
    QPushButton* UndoButton() const { return m_undo; }
    QPushButton* ResetButton() const { return m_reset; }
    // A3, A2, A1, A0.
    QPushButton* PresetButton(int index) const { return m_presets[index]; }

Q_SIGNALS:
    void ParentDimensionChanged(QVector2D value);
    void IsAspectRatioLockedChanged(bool value);

private:
    void refresh();
    void onViewModelChanged(const QString& name);

    std::shared_ptr<DimensionEditorViewModel> m_vm;
    QVector2D m_parentDimension;
    bool m_locked = false;
    bool m_refreshing = false;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QToolButton* m_lock;
    QPushButton* m_undo;
    QPushButton* m_reset;
    QPushButton* m_presets[4];
    ScopedConnection m_changed;
};

} // namespace vanrik
