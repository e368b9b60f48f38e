#include "app/floors/DimensionEditor.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/DimensionState.h"
#include "app/converters/InverseDimensionEqualityToBooleanConverter.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/floors/DimensionEditorViewModel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace vanrik {

namespace {

QDoubleSpinBox* sideBox(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(0, 100000);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    box->setMinimumWidth(110);
    return box;
}

} // namespace

DimensionEditor::DimensionEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DimensionEditor"));
    m_vm = AppServices::Get<DimensionEditorViewModel>();
    if (!m_vm)
        m_vm = std::make_shared<DimensionEditorViewModel>(AppServices::Get<IProjectInfo>());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_width = sideBox(this, QStringLiteral("WidthBox"));
    m_height = sideBox(this, QStringLiteral("HeightBox"));
    m_lock = new QToolButton(this);
    m_lock->setObjectName(QStringLiteral("LockButton"));
    m_lock->setCheckable(true);
    m_lock->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Lock));
    m_lock->setToolTip(qtTrId("DimensionEditor_Lock_Tooltip"));
    grid->addWidget(new QLabel(qtTrId("DimensionEditor_Width"), this), 0, 0);
    grid->addWidget(m_width, 0, 1);
    grid->addWidget(m_lock, 0, 2, 2, 1);
    grid->addWidget(new QLabel(qtTrId("DimensionEditor_Height"), this), 1, 0);
    grid->addWidget(m_height, 1, 1);

    auto* presets = new QHBoxLayout();
    const char* names[4] = {"A3", "A2", "A1", "A0"};
    for (int i = 0; i < 4; ++i) {
        m_presets[i] = new QPushButton(QString::fromLatin1(names[i]), this);
        m_presets[i]->setObjectName(QStringLiteral("Preset") + QString::fromLatin1(names[i]));
        presets->addWidget(m_presets[i]);
        connect(m_presets[i], &QPushButton::clicked, this, [this, i] {
            m_vm->PresetDimension(DimensionEditorViewModel::kPresets[i][0], DimensionEditorViewModel::kPresets[i][1]);
        });
    }
    m_undo = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Restore), qtTrId("DimensionEditor_Undo"), this);
    m_undo->setObjectName(QStringLiteral("UndoButton"));
    m_reset = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::PDF), qtTrId("DimensionEditor_ResetToPdf"), this);
    m_reset->setObjectName(QStringLiteral("ResetButton"));
    presets->addStretch(1);
    grid->addLayout(presets, 2, 0, 1, 4);
    // A row of their own: beside the four sizes, the two texts were cut at the window's default width.
    auto* restore = new QHBoxLayout();
    restore->addWidget(m_undo);
    restore->addWidget(m_reset);
    restore->addStretch(1);
    grid->addLayout(restore, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    connect(m_width, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_refreshing)
            m_vm->SetCurrentWidth(float(v));
    });
    connect(m_height, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_refreshing)
            m_vm->SetCurrentHeight(float(v));
    });
    connect(m_lock, &QToolButton::toggled, this, [this](bool checked) { SetIsAspectRatioLocked(checked); });
    connect(m_undo, &QPushButton::clicked, this, [this] { m_vm->UndoDimension(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { m_vm->ResetToPdfSize(); });
    m_changed = m_vm->PropertyChanged.connect([this](const QString& name) { onViewModelChanged(name); });
    refresh();
}

DimensionEditor::~DimensionEditor() = default;

void DimensionEditor::SetParentDimension(QVector2D value)
{
    if (value == m_parentDimension)
        return;
    m_parentDimension = value;
    m_vm->UpdateCurrentDimensionByParent(value);
    refresh();
}

void DimensionEditor::SetPDFDimension(std::optional<QVector2D> value)
{
    m_vm->PdfDimension = value;
}

void DimensionEditor::SetIsAspectRatioLocked(bool value)
{
    if (value == m_locked)
        return;
    m_locked = value;
    m_vm->UpdateAspectRatioLock(value);
    refresh();
    Q_EMIT IsAspectRatioLockedChanged(value);
}

void DimensionEditor::onViewModelChanged(const QString& name)
{
    if (name == QLatin1String(DimensionEditorViewModel::CurrentWidthProperty)) {
        const QVector2D size(m_vm->CurrentWidth(), m_vm->CurrentHeight());
        if (size != m_parentDimension) {
            m_parentDimension = size;
            Q_EMIT ParentDimensionChanged(size);
        }
    }
    refresh();
}

void DimensionEditor::refresh()
{
    m_refreshing = true;
    const bool editable = !m_vm->InViewerMode();
    m_width->setValue(m_vm->CurrentWidth());
    m_height->setValue(m_vm->CurrentHeight());
    m_width->setEnabled(editable);
    m_height->setEnabled(editable);
    {
        const QSignalBlocker block(m_lock);
        m_lock->setChecked(m_locked);
    }
    m_lock->setIcon(VanrikFontIcon::CreateFontIcon(m_locked ? VanrikFontIcon::Lock : VanrikFontIcon::Unlock));
    m_lock->setEnabled(m_vm->IsLockButtonEnabled());
    m_undo->setEnabled(m_vm->IsUndoState() && editable);
    m_reset->setEnabled(m_vm->CanResizeToOriginalDimension());
    const DimensionState state{editable, m_vm->AspectRatio().has_value(),
                               QVector2D(m_vm->CurrentWidth(), m_vm->CurrentHeight())};
    const InverseDimensionEqualityToBooleanConverter converter;
    for (int i = 0; i < 4; ++i) {
        const QString parameter = QStringLiteral("%1,%2").arg(DimensionEditorViewModel::kPresets[i][0])
                                      .arg(DimensionEditorViewModel::kPresets[i][1]);
        m_presets[i]->setEnabled(converter.Convert(QVariant::fromValue(state), {}, parameter).toBool());
    }
    m_refreshing = false;
}

} // namespace vanrik
