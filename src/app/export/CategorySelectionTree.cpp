#include "app/export/CategorySelectionTree.h"

#include "data/model/ActorCategory.h"
#include "data/model/VanrikSystem.h"
#include "data/viewmodel/export/VanrikSystemSelectionViewModel.h"
#include "utility/ManualRelayCommand.h"
#include "uicomponents/AsTyped.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kIndent = 22;

void setChecked(QCheckBox* box, bool on)
{
    if (box->isChecked() == on)
        return;
    const QSignalBlocker block(box);
    box->setChecked(on);
}

void run(const std::shared_ptr<ManualRelayCommand>& command)
{
    if (command && command->CanExecute())
        command->Execute();
}

} // namespace

CategorySelectionTree::CategorySelectionTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CategorySelectionTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_filterBox = new QCheckBox(qtTrId("CategorySelectionTree_Filter"), this);
    m_filterBox->setObjectName(QStringLiteral("FilterBox"));
    layout->addWidget(m_filterBox);
    auto* buttons = new QHBoxLayout();
    const auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(qtTrId(text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    m_selectAllButton = button("SelectAllButton", "CategorySelectionTree_SelectAll");
    m_selectNoneButton = button("SelectNoneButton", "CategorySelectionTree_SelectNone");
    m_invertButton = button("InvertButton", "CategorySelectionTree_Invert");
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_tree = new QWidget(this);
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_treeLayout = new QVBoxLayout(m_tree);
    m_treeLayout->setContentsMargins(0, 4, 0, 0);
    m_treeLayout->setSpacing(2);
    layout->addWidget(m_tree);

    connect(m_filterBox, &QCheckBox::clicked, this, [this](bool on) {
        m_enabled = on;
        applyEnabled();
        Q_EMIT CategorySelectionEnabledChanged(on);
    });
    connect(m_selectAllButton, &QPushButton::clicked, this, [this] { run(m_selectAll); });
    connect(m_selectNoneButton, &QPushButton::clicked, this, [this] { run(m_selectNone); });
    connect(m_invertButton, &QPushButton::clicked, this, [this] { run(m_invert); });
    applyEnabled();
}

CategorySelectionTree::~CategorySelectionTree()
{
    unbind();
}

void CategorySelectionTree::SetCategories(const CategoryItems* categories)
{
    m_categories = categories;
    if (m_bound)
        bind();
}

void CategorySelectionTree::SetCategorySelectionEnabled(bool value)
{
    m_enabled = value;
    applyEnabled();
}

void CategorySelectionTree::applyEnabled()
{
    setChecked(m_filterBox, m_enabled);
    for (QPushButton* b : {m_selectAllButton, m_selectNoneButton, m_invertButton})
        b->setEnabled(m_enabled);
}

void CategorySelectionTree::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    bind();
}

void CategorySelectionTree::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    unbind();
}

void CategorySelectionTree::bind()
{
    unbind();
    m_bound = true;
    if (m_categories)
        m_collection = const_cast<CategoryItems*>(m_categories)->CollectionChanged.connect([this](const auto&) { rebuild(); });
    rebuild();
}

void CategorySelectionTree::unbind()
{
    m_bound = false;
    m_collection.disconnect();
    m_items.clear();
}

void CategorySelectionTree::rebuild()
{
    m_items.clear();
    while (QLayoutItem* item = m_treeLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Later: the rebuild may run inside a handler of one of its boxes.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    if (!m_categories)
        return;
    for (const auto& category : m_categories->items())
        if (category)
            addCategory(category);
}

void CategorySelectionTree::addCategory(const ActorCategorySelectionViewModel::Ptr& item)
{
    auto* entry = new QWidget(m_tree);
    entry->setObjectName(QStringLiteral("CategoryEntry"));
    auto* layout = new QVBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* box = new QCheckBox(entry);
    box->setObjectName(QStringLiteral("CategoryBox"));
    layout->addWidget(box);
    auto* systems = new QWidget(entry);
    systems->setObjectName(QStringLiteral("SystemList"));
    auto* systemsLayout = new QVBoxLayout(systems);
    systemsLayout->setContentsMargins(kIndent, 0, 0, 0);
    systemsLayout->setSpacing(2);
    layout->addWidget(systems);
    for (const auto& system : item->Systems())
        if (system)
            addSystem(systems, systemsLayout, system, true);
    m_treeLayout->addWidget(entry);

    ActorCategorySelectionViewModel* raw = item.get();
    const auto refresh = [box, systems, raw](const QString& name) {
        const bool all = name.isEmpty();
        if (all || name == u"Enabled")
            box->setEnabled(raw->Enabled());
        if (all || name == u"Selected")
            setChecked(box, raw->Selected());
        if (all || name == u"ActorCategory")
            box->setText(AsTyped::Caption(raw->ActorCategory() ? raw->ActorCategory()->Name().value_or(QString()) : QString()));
        if (all || name == u"ContentSummary" || name == u"Selected")
            box->setToolTip(raw->ContentSummary());
        if (all || name == u"IsSystemSelectionEnabled" || name == u"Enabled" || name == u"Selected")
            systems->setEnabled(raw->IsSystemSelectionEnabled());
        if (all || name == u"IsSystemsSelectionVisible")
            systems->setVisible(raw->IsSystemsSelectionVisible());
    };
    refresh(QString());
    // The entry's bindings are filled: from now on a tick is the user's.
    connect(box, &QCheckBox::toggled, box, [raw](bool on) { raw->setSelected(on); });
    m_items.emplace_back(item->PropertyChanged.connect(refresh));
    if (const auto& category = item->ActorCategory())
        m_items.emplace_back(category->PropertyChanged.connect([refresh](const QString& name) {
            if (name.isEmpty() || name == u"Name")
                refresh(QStringLiteral("ActorCategory"));
        }));
}

QWidget* CategorySelectionTree::addSystem(QWidget* parent, QVBoxLayout* layout,
                                          const VanrikSystemSelectionViewModel::Ptr& item, bool withSubSystems)
{
    auto* entry = new QWidget(parent);
    entry->setObjectName(withSubSystems ? QStringLiteral("SystemEntry") : QStringLiteral("SubSystemEntry"));
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->setSpacing(2);
    auto* box = new QCheckBox(entry);
    box->setObjectName(withSubSystems ? QStringLiteral("SystemBox") : QStringLiteral("SubSystemBox"));
    entryLayout->addWidget(box);
    QWidget* subSystems = nullptr;
    if (withSubSystems) {
        subSystems = new QWidget(entry);
        subSystems->setObjectName(QStringLiteral("SubSystemList"));
        auto* subLayout = new QVBoxLayout(subSystems);
        subLayout->setContentsMargins(kIndent, 0, 0, 0);
        subLayout->setSpacing(2);
        // Set once: a replaced list shows when the entry is built again.
        for (const auto& sub : item->SubSystems())
            if (sub)
                addSystem(subSystems, subLayout, sub, false);
        entryLayout->addWidget(subSystems);
    }
    layout->addWidget(entry);

    VanrikSystemSelectionViewModel* raw = item.get();
    const auto refresh = [box, subSystems, raw](const QString& name) {
        const bool all = name.isEmpty();
        if (all || name == u"Enabled")
            box->setEnabled(raw->Enabled());
        if (all || name == u"Selected") {
            setChecked(box, raw->Selected());
            if (subSystems)
                subSystems->setVisible(raw->Selected());
        }
        if (all || name == u"System")
            box->setText(AsTyped::Caption(raw->System() ? raw->System()->NameWithoutFirstSuperSystem() : QString()));
        if (all || name == u"ContentSummary" || name == u"Selected")
            box->setToolTip(raw->ContentSummary());
    };
    refresh(QString());
    connect(box, &QCheckBox::toggled, box, [raw](bool on) { raw->setSelected(on); });
    m_items.emplace_back(item->PropertyChanged.connect(refresh));
    if (const auto& system = item->System())
        m_items.emplace_back(system->PropertyChanged.connect([refresh](const QString& name) {
            if (name.isEmpty() || name == QLatin1String(VanrikSystem::NameWithoutFirstSuperSystemProperty))
                refresh(QStringLiteral("System"));
        }));
    return entry;
}

QCheckBox* CategorySelectionTree::EntryBox(const QString& text) const
{
    const auto boxes = m_tree->findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes)
        if (box->text() == text)
            return box;
    return nullptr;
}

} // namespace vanrik
