#pragma once

#include "utility/Signal.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace vanrik {

class DimensionEditor;
class FloorSelectorViewModel;
class IFilePickerBackend;
class IMessageBoxService;
class IStateSaver;
class IStateSaverFactory;

// The floors or the schemas of the project (the navigation page picks the mode): the list in project order,
// adding above and below, renaming, converting, deleting after a confirmation, the paper size, and the plan
// from a picked or dropped PDF or PNG file.
class FloorEditing : public QWidget
{
    Q_OBJECT
public:
    explicit FloorEditing(QWidget* parent = nullptr);
    ~FloorEditing() override;

    const std::shared_ptr<FloorSelectorViewModel>& ViewModel() const { return m_vm; }

    // The texts of the current mode.
    QString AddAboveText() const;
    QString AddBelowText() const;
    QString EditSelectedText() const;
    QString ReplacePlanText() const;
    QString DeleteText() const;
    QString InsertPlanText() const;
    QString ConvertButtonText() const;

    // Called by the hosting page when it is shown and left.
    void Load();
    void Unload();

    // What a drop on a plan button carries, read at once (the drag's data is gone after the drop).
    struct PlanDrop
    {
        enum Kind { Nothing, Image, NoImage, File };
        Kind kind = Nothing;
        QByteArray bytes;
        QString path;
    };
    static PlanDrop ReadDrop(const QMimeData* data);
    // Whether a plan button takes the drag: a bitmap or files, and the project is editable.
    bool AcceptsDrop(const QMimeData* data) const;
    QCoro::Task<void> DropOnPlanButton(const QMimeData* data) { return importDrop(ReadDrop(data)); }
    QCoro::Task<void> AddPlanFromPicker();
    QCoro::Task<void> DeleteSelected();
    // Moves an entry of the list as a drag inside the list does.
    void MoveEntry(int from, int to);

    QListWidget* List() const { return m_list; }
    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* PlanFileBox() const { return m_planFile; }
    QPushButton* AddAboveButton() const { return m_addAbove; }
    QPushButton* AddBelowButton() const { return m_addBelow; }
    QPushButton* InsertPlanButton() const { return m_insertPlan; }
    QPushButton* ReplacePlanButton() const { return m_replacePlan; }
    // Says what a drop does while a plan button takes a drag (Qt draws no caption on a drag).
    QLabel* DragCaption() const { return m_dragCaption; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* ConvertButton() const { return m_convert; }
    DimensionEditor* Dimensions() const { return m_dimensions; }
    QLabel* EmptyHint() const { return m_emptyHint; }
    QWidget* DetailPanel() const { return m_detail; }

Q_SIGNALS:
    void TextsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> importDrop(PlanDrop drop);
    void onViewModelChanged(const QString& name);
    void fillList();
    void refresh();
    void refreshTexts();
    void followSelectedFloor();
    void ensureSelectionOfMode();
    void SaveState();
    void RestoreState();
    void UpdateStateSaver();
    QString modeText(const char* schemaKey, const char* floorKey) const;

    std::shared_ptr<FloorSelectorViewModel> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IStateSaverFactory> m_stateSavers;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IStateSaver> m_stateSaver;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QListWidget* m_list;
    QPushButton* m_addAbove;
    QPushButton* m_addBelow;
    QLabel* m_emptyHint;
    QWidget* m_detail;
    QLabel* m_heading;
    QLineEdit* m_name;
    QLineEdit* m_planFile;
    QLabel* m_pdfMark;
    DimensionEditor* m_dimensions;
    QPushButton* m_insertPlan;
    QPushButton* m_replacePlan;
    QLabel* m_dragCaption;
    QPushButton* m_delete;
    QPushButton* m_convert;
    bool m_loaded = false;
    bool m_refreshing = false;
    std::vector<ScopedConnection> m_listConnections;
    std::vector<ScopedConnection> m_modelConnections;
    ScopedConnection m_floorConnection;
};

} // namespace vanrik
