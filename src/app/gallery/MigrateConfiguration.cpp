#include "app/gallery/MigrateConfiguration.h"

#include "app/AppServices.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/utility/TextOrEmpty.h"
#include "app/windows/VanrikWindow.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/gallery/MigrateConfigurationVM.h"
#include "utility/FireAndForget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace vanrik {

namespace {

QString yesNo(bool value)
{
    return qtTrId(value ? "MigrateConfiguration_Yes" : "MigrateConfiguration_No");
}

QLabel* wrapped(const QString& content, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

QFrame* card(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QLabel* note(const char* key, QWidget* parent, const char* name)
{
    auto* label = new QLabel(qtTrId(key), parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

QPixmap typeIcon(const NText& iconPath, int size)
{
    PlanElementIconConverter converter;
    converter.DecodeSize = size;
    const QVariant image = converter.Convert(QVariant(textOrEmpty(iconPath)));
    if (!image.isValid())
        return {};
    return QPixmap::fromImage(image.value<QImage>().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

MigrateConfiguration::MigrateConfiguration(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("MigrateConfiguration"));
    m_vm = AppServices::Require<MigrateConfigurationVM>();
    m_analytics = AppServices::Get<IVanrikAnalytics>();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->addWidget(wrapped(qtTrId("MigrateConfiguration_Intro"), this, "Intro"));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    const char* titles[4] = {"MigrateConfiguration_Step1", "MigrateConfiguration_Step2", "MigrateConfiguration_Step3",
                             "MigrateConfiguration_Step4"};
    const char* empties[4] = {"MigrateConfiguration_NoRenames", "MigrateConfiguration_NoEasySuggestions",
                              "MigrateConfiguration_NoSuggestions", "MigrateConfiguration_NoDeletions"};
    const char* explanations[4] = {"MigrateConfiguration_Step1Text", "MigrateConfiguration_Step2Text",
                                   "MigrateConfiguration_Step3Text", "MigrateConfiguration_Step4Text"};
    for (int i = 0; i < 4; ++i) {
        Step& step = m_steps[std::size_t(i)];
        const int number = i + 1;
        step.header = new QToolButton(content);
        step.header->setObjectName(QStringLiteral("Step%1Header").arg(number));
        step.header->setText(qtTrId(titles[i]));
        step.header->setCheckable(true);
        step.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        step.header->setArrowType(Qt::RightArrow);
        step.header->setAutoRaise(true);
        step.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont bold = step.header->font();
        bold.setBold(true);
        step.header->setFont(bold);
        // Expanding by hand makes the step current; collapsing by hand only folds it away.
        connect(step.header, &QToolButton::toggled, this, [this, number](bool expanded) {
            Step& s = m_steps[std::size_t(number - 1)];
            s.body->setVisible(expanded);
            s.header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        });
        connect(step.header, &QToolButton::clicked, this, [this, number](bool expanded) { m_vm->SetTab(number, expanded); });
        column->addWidget(step.header);

        step.body = new QWidget(content);
        step.body->setObjectName(QStringLiteral("Step%1Body").arg(number));
        auto* body = new QVBoxLayout(step.body);
        body->setContentsMargins(24, 0, 0, 8);
        body->addWidget(wrapped(qtTrId(explanations[i]), step.body));
        if (number == 2 || number == 3) {
            step.progress = new QLabel(step.body);
            step.progress->setObjectName(QStringLiteral("Step%1Progress").arg(number));
            body->addWidget(step.progress);
        }
        if (number == 2) {
            auto* row = new QHBoxLayout();
            m_applyAll = new QPushButton(qtTrId("MigrateConfiguration_ApplyAllEasy"), step.body);
            m_applyAll->setObjectName(QStringLiteral("ApplyAllButton"));
            connect(m_applyAll, &QPushButton::clicked, this, [this] {
                if (m_vm->ApplyAllEasySuggestions()->CanExecute())
                    m_vm->ApplyAllEasySuggestions()->Execute();
            });
            m_applying = new ProgressRing(step.body);
            m_applying->setObjectName(QStringLiteral("ApplyingAll"));
            m_applying->setFixedSize(20, 20);
            row->addWidget(m_applyAll);
            row->addWidget(m_applying);
            row->addStretch(1);
            body->addLayout(row);
        }
        step.empty = note(empties[i], step.body, "EmptyNote");
        body->addWidget(step.empty);
        step.list = new QWidget(step.body);
        step.list->setObjectName(QStringLiteral("Step%1List").arg(number));
        auto* list = new QVBoxLayout(step.list);
        list->setContentsMargins(0, 0, 0, 0);
        body->addWidget(step.list);
        if (number < 4) {
            auto* next = new QPushButton(qtTrId("MigrateConfiguration_NextStep"), step.body);
            next->setObjectName(QStringLiteral("NextStepButton"));
            connect(next, &QPushButton::clicked, this, [this] { fireAndForget(m_vm->NextStep()); });
            auto* row = new QHBoxLayout();
            row->addStretch(1);
            row->addWidget(next);
            body->addLayout(row);
        }
        column->addWidget(step.body);
    }
    column->addStretch(1);

    auto* bottom = new QHBoxLayout();
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("RefreshButton"));
    m_refresh->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Refresh));
    m_refresh->setToolTip(qtTrId("MigrateConfiguration_Refresh"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { fireAndForget(m_vm->RefreshSuggestions()); });
    m_close = new QPushButton(qtTrId("MigrateConfiguration_Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_currentWindow)
            m_currentWindow->close();
    });
    bottom->addWidget(m_refresh);
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    root->addLayout(bottom);

    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) { onViewModelChanged(name); }));
    m_connections.emplace_back(m_vm->CategoryRenameSuggestions().CollectionChanged.connect([this](const auto&) { scheduleRebuild(1); }));
    m_connections.emplace_back(m_vm->EasySuggestions().CollectionChanged.connect([this](const auto&) { scheduleRebuild(2); }));
    m_connections.emplace_back(m_vm->Suggestions().CollectionChanged.connect([this](const auto&) { scheduleRebuild(3); }));
    m_connections.emplace_back(m_vm->CategoryDeleteSuggestions().CollectionChanged.connect([this](const auto&) { scheduleRebuild(4); }));
    m_connections.emplace_back(m_vm->ApplyAllEasySuggestions()->CanExecuteChanged.connect([this] { refresh(); }));
    connect(this, &Page::Loaded, this, [this] { fireAndForget(onLoaded()); });

    for (int step = 1; step <= 4; ++step) {
        const bool expanded = m_vm->CurrentStep() == step;
        StepHeader(step)->setChecked(expanded);
        StepBody(step)->setVisible(expanded);
    }
    rebuildRenames();
    rebuildSuggestions(2);
    rebuildSuggestions(3);
    rebuildDeletions();
}

MigrateConfiguration::~MigrateConfiguration() = default;

QCoro::Task<void> MigrateConfiguration::onLoaded()
{
    auto vm = m_vm;
    auto analytics = m_analytics;
    co_await vm->RefreshSuggestions();
    if (analytics)
        analytics->TrackEvent(QStringLiteral("MigrationConfiguration"));
}

void MigrateConfiguration::onViewModelChanged(const QString& name)
{
    const QString steps[4] = {QLatin1String(MigrateConfigurationVM::IsStep1ExpandedProperty),
                              QLatin1String(MigrateConfigurationVM::IsStep2ExpandedProperty),
                              QLatin1String(MigrateConfigurationVM::IsStep3ExpandedProperty),
                              QLatin1String(MigrateConfigurationVM::IsStep4ExpandedProperty)};
    for (int i = 0; i < 4; ++i) {
        if (name == steps[i])
            m_steps[std::size_t(i)].header->setChecked(m_vm->CurrentStep() == i + 1);
    }
    refresh();
}

void MigrateConfiguration::refresh()
{
    m_steps[1].progress->setText(m_vm->EasyProgressString());
    m_steps[2].progress->setText(m_vm->ProgressString());
    m_steps[0].empty->setVisible(m_vm->CategoryRenameSuggestions().Count() == 0);
    m_steps[1].empty->setVisible(!m_vm->HasEasySuggestions());
    m_steps[2].empty->setVisible(!m_vm->HasSuggestions());
    m_steps[3].empty->setVisible(m_vm->CategoryDeleteSuggestions().Count() == 0);
    m_applyAll->setEnabled(m_vm->ApplyAllEasySuggestions()->IsEnabled() && !m_vm->ApplyingAllEasySuggestions());
    m_applying->setVisible(m_vm->ApplyingAllEasySuggestions());
    m_applying->SetIsActive(m_vm->ApplyingAllEasySuggestions());
}

void MigrateConfiguration::scheduleRebuild(int step)
{
    // A refresh clears each list and adds its items one by one: the cards are built once it is done.
    const bool queued = m_dirty != 0;
    m_dirty |= 1u << step;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const unsigned dirty = std::exchange(m_dirty, 0u);
            if (dirty & (1u << 1))
                rebuildRenames();
            for (int step : {2, 3}) {
                if (dirty & (1u << step))
                    rebuildSuggestions(step);
            }
            if (dirty & (1u << 4))
                rebuildDeletions();
        },
        Qt::QueuedConnection);
}

void MigrateConfiguration::clearList(Step& step)
{
    step.cards.clear();
    const auto children = step.list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        delete child;
}

void MigrateConfiguration::rebuildRenames()
{
    Step& step = m_steps[0];
    clearList(step);
    for (const auto& suggestion : m_vm->CategoryRenameSuggestions()) {
        QFrame* frame = card(step.list, "RenameCard");
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel(textOrEmpty(suggestion->Category()->Name()) + QStringLiteral("  →  ") + suggestion->NewName(), frame), 1);
        auto* apply = new QPushButton(qtTrId("MigrateConfiguration_Rename"), frame);
        apply->setObjectName(QStringLiteral("ApplyButton"));
        auto* done = note("MigrateConfiguration_Renamed", frame, "AppliedNote");
        row->addWidget(apply);
        row->addWidget(done);
        const std::weak_ptr<ConfigRenameSuggestion> weak = suggestion;
        connect(apply, &QPushButton::clicked, frame, [weak] {
            if (const auto s = weak.lock(); s && s->ApplyCommand()->CanExecute())
                s->ApplyCommand()->Execute();
        });
        const auto show = [apply, done, weak] {
            const auto s = weak.lock();
            const bool applied = s && s->AppliedSuccessfully();
            apply->setVisible(!applied);
            done->setVisible(applied);
        };
        show();
        step.cards.emplace_back(suggestion->PropertyChanged.connect([show](const QString&) { show(); }));
        step.list->layout()->addWidget(frame);
    }
    refresh();
}

void MigrateConfiguration::rebuildSuggestions(int number)
{
    Step& step = m_steps[std::size_t(number - 1)];
    clearList(step);
    const auto& items = number == 2 ? m_vm->EasySuggestions() : m_vm->Suggestions();
    for (const auto& item : items) {
        QFrame* frame = card(step.list, "SuggestionCard");
        auto* layout = new QVBoxLayout(frame);
        const auto& updated = item->UpdatedType();
        const auto& existing = item->ExistingType();

        auto* heading = new QHBoxLayout();
        auto* icon = new QLabel(frame);
        icon->setPixmap(typeIcon(updated.IconPath, 32));
        icon->setFixedSize(36, 36);
        heading->addWidget(icon);
        auto* title = new QLabel(textOrEmpty(updated.Name), frame);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        heading->addWidget(title, 1);
        if (!item->HasExistingType())
            heading->addWidget(note("MigrateConfiguration_NewType", frame, "NewTypeNote"));
        else if (item->RenamedElement())
            heading->addWidget(note("MigrateConfiguration_RenamedType", frame, "RenamedNote"));
        layout->addLayout(heading);

        // One row per difference: what the project has, and what the catalogue brings.
        auto* grid = new QGridLayout();
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        int row = 0;
        if (item->HasExistingType()) {
            grid->addWidget(new QLabel(qtTrId("MigrateConfiguration_Existing"), frame), row, 1);
            grid->addWidget(new QLabel(qtTrId("MigrateConfiguration_Updated"), frame), row, 2);
            ++row;
        }
        const auto add = [&](const char* key, const QString& before, const QString& after) {
            grid->addWidget(new QLabel(qtTrId(key), frame), row, 0);
            if (item->HasExistingType())
                grid->addWidget(wrapped(before, frame), row, 1);
            grid->addWidget(wrapped(after, frame), row, 2);
            ++row;
        };
        if (item->IconDifferent()) {
            grid->addWidget(new QLabel(qtTrId("MigrateConfiguration_Icon"), frame), row, 0);
            if (existing) {
                auto* before = new QLabel(frame);
                before->setPixmap(PlanElementIconConverter::TypePixmap(existing, 24));
                grid->addWidget(before, row, 1);
            }
            auto* after = new QLabel(frame);
            after->setPixmap(typeIcon(updated.IconPath, 24));
            grid->addWidget(after, row, 2);
            ++row;
        }
        if (item->AbbreviationDifferent())
            add("MigrateConfiguration_Abbreviation", existing ? textOrEmpty(existing->Abbreviation()) : QString(), textOrEmpty(updated.Abbreviation));
        if (item->NameDifferent())
            add("MigrateConfiguration_Name", existing ? textOrEmpty(existing->Name()) : QString(), textOrEmpty(updated.Name));
        if (item->GlobalDifferent())
            add("MigrateConfiguration_Global", yesNo(existing && existing->Global()), yesNo(updated.Global));
        if (item->IsWaterRelatedDifferent())
            add("MigrateConfiguration_WaterRelated", yesNo(item->ExistingIsWaterRelated()), yesNo(item->UpdatedIsWaterRelated()));
        if (item->CategoryDifferent())
            add("MigrateConfiguration_Category", item->ExistingCategory(), item->UpdatedCategory());
        if (item->DefaultAlarmStateDifferent())
            add("MigrateConfiguration_DefaultAlarmState", existing ? textOrEmpty(existing->DefaultAlarmState()) : QString(),
                textOrEmpty(updated.DefaultAlarmState));
        if (item->DefaultConnectedByWiringTypeDifferent())
            add("MigrateConfiguration_Wiring",
                existing ? WiringTypeExtensions::Labels().value(existing->DefaultConnectedByWiringType()) : QString(),
                WiringTypeExtensions::Labels().value(updated.DefaultConnectedByWiringType));
        if (item->DetectorTypeDifferent())
            add("MigrateConfiguration_DetectorType", DetectorTypesExtensions::Labels().value(item->ExistingDetectorType()),
                DetectorTypesExtensions::Labels().value(item->UpdatedDetectorType()));
        if (item->InfoTextDifferent())
            add("MigrateConfiguration_InfoText", existing ? textOrEmpty(existing->InfoText()) : QString(), textOrEmpty(updated.InfoText));
        layout->addLayout(grid);

        auto* actions = new QWidget(frame);
        actions->setObjectName(QStringLiteral("Actions"));
        auto* buttons = new QHBoxLayout(actions);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->addStretch(1);
        auto* ignore = new QPushButton(qtTrId("MigrateConfiguration_Ignore"), actions);
        ignore->setObjectName(QStringLiteral("IgnoreButton"));
        ignore->setVisible(item->CanIgnore());
        auto* apply = new QPushButton(qtTrId("MigrateConfiguration_Apply"), actions);
        apply->setObjectName(QStringLiteral("ApplyButton"));
        buttons->addWidget(ignore);
        buttons->addWidget(apply);
        auto* applied = note("MigrateConfiguration_Applied", frame, "AppliedNote");
        auto* ignored = note("MigrateConfiguration_Ignored", frame, "IgnoredNote");
        auto* outcome = new QHBoxLayout();
        outcome->addStretch(1);
        outcome->addWidget(applied);
        outcome->addWidget(ignored);
        layout->addWidget(actions);
        layout->addLayout(outcome);

        const std::weak_ptr<VanrikConfigDiffItem> weak = item;
        auto types = AppServices::Get<IElementTypeRepository>();
        connect(apply, &QPushButton::clicked, frame, [weak, types] {
            if (const auto s = weak.lock(); s && types)
                fireAndForget(s->Apply(*types));
        });
        connect(ignore, &QPushButton::clicked, frame, [weak] {
            if (const auto s = weak.lock(); s && s->IgnoreCommand()->CanExecute())
                s->IgnoreCommand()->Execute();
        });
        const auto show = [actions, applied, ignored, weak] {
            const auto s = weak.lock();
            actions->setVisible(s && !s->AlreadyApplied());
            applied->setVisible(s && s->AppliedSuccessfully());
            ignored->setVisible(s && s->AppliedIgnored());
        };
        show();
        step.cards.emplace_back(item->PropertyChanged.connect([show](const QString&) { show(); }));
        step.list->layout()->addWidget(frame);
    }
    refresh();
}

void MigrateConfiguration::rebuildDeletions()
{
    Step& step = m_steps[3];
    clearList(step);
    for (const auto& suggestion : m_vm->CategoryDeleteSuggestions()) {
        QFrame* frame = card(step.list, "DeleteCard");
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel(textOrEmpty(suggestion->Category()->Name()), frame), 1);
        auto* apply = new QPushButton(qtTrId("MigrateConfiguration_Delete"), frame);
        apply->setObjectName(QStringLiteral("ApplyButton"));
        auto* done = note("MigrateConfiguration_Deleted", frame, "AppliedNote");
        row->addWidget(apply);
        row->addWidget(done);
        const std::weak_ptr<ConfigCategoryDeleteSuggestion> weak = suggestion;
        auto types = AppServices::Get<IElementTypeRepository>();
        connect(apply, &QPushButton::clicked, frame, [weak, types] {
            if (const auto s = weak.lock(); s && types)
                fireAndForget(s->Apply(*types));
        });
        const auto show = [apply, done, weak] {
            const auto s = weak.lock();
            const bool applied = s && s->AlreadyApplied();
            apply->setVisible(!applied);
            done->setVisible(applied);
        };
        show();
        step.cards.emplace_back(suggestion->PropertyChanged.connect([show](const QString&) { show(); }));
        step.list->layout()->addWidget(frame);
    }
    refresh();
}

} // namespace vanrik
