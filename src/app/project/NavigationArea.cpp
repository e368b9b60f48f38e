#include "app/project/NavigationArea.h"

#include "app/controls/VanrikFontIcon.h"
#include "data/viewmodel/project/VisualModel.h"

#include <QGridLayout>
#include <QToolButton>

namespace vanrik {

NavigationArea::NavigationArea(std::shared_ptr<VisualModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("NavigationArea"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    struct Entry
    {
        const char* name;
        const char* text;
        VanrikFontIcon::Glyph glyph;
        const std::shared_ptr<ManualRelayCommand>& (VisualModel::*command)();
        int row;
        int column;
    };
    // A cross of the four directions, the zoom pair beside it.
    const Entry entries[] = {
        {"MoveUp", "NavigationArea_MoveUp", VanrikFontIcon::NavigationUp, &VisualModel::MoveUpCommand, 0, 1},
        {"MoveLeft", "NavigationArea_MoveLeft", VanrikFontIcon::NavigationLeft, &VisualModel::MoveLeftCommand, 1, 0},
        {"MoveRight", "NavigationArea_MoveRight", VanrikFontIcon::NavigationRight, &VisualModel::MoveRightCommand, 1, 2},
        {"MoveDown", "NavigationArea_MoveDown", VanrikFontIcon::NavigationDown, &VisualModel::MoveDownCommand, 2, 1},
        {"ZoomIn", "NavigationArea_ZoomIn", VanrikFontIcon::ZoomIn, &VisualModel::ZoomInCommand, 0, 3},
        {"ZoomOut", "NavigationArea_ZoomOut", VanrikFontIcon::ZoomOut, &VisualModel::ZoomOutCommand, 2, 3},
    };
    for (const Entry& e : entries) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(e.name));
        button->setIcon(VanrikFontIcon::CreateFontIcon(e.glyph, 18));
        // Icons only: the tool tip says what each does, and a reader hears the same.
        button->setToolTip(qtTrId(e.text));
        button->setAccessibleName(qtTrId(e.text));
        button->setFixedSize(34, 34);
        button->setAutoRepeat(true);
        grid->addWidget(button, e.row, e.column);
        const auto command = e.command;
        connect(button, &QToolButton::clicked, this, [this, command] {
            if (m_model)
                ((*m_model).*command)()->Execute();
        });
    }
    if (m_model) {
        m_modelChanged = m_model->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(VisualModel::ShowNavigationButtonsProperty))
                UpdateStateFromVM();
        });
    }
    UpdateStateFromVM();
}

void NavigationArea::UpdateStateFromVM()
{
    const bool shown = m_model && m_model->ShowNavigationButtons();
    m_state = shown ? QStringLiteral("Shown") : QStringLiteral("Hidden");
    setVisible(shown);
}

QToolButton* NavigationArea::Button(const QString& name) const { return findChild<QToolButton*>(name); }

} // namespace vanrik
