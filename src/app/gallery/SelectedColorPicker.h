#pragma once

#include "data/model/VanrikColor.h"
#include "utility/NText.h"
#include "utility/ObservableObject.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QRadioButton;

namespace vanrik {

class ColorPickerButton;
class FlowLayout;

// A row of named colours plus "Other", which reveals a colour button for any colour. The chosen colour is
// SelectedColor; pages preset it with SetSelectedColor before the picker is first shown.
class SelectedColorPicker : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView SelectedColorProperty = u"SelectedColor";
    static constexpr QStringView ShowColorSelectionProperty = u"ShowColorSelection";
    static constexpr QStringView CustomSelectedColorProperty = u"CustomSelectedColor";
    static constexpr QStringView HeaderProperty = u"Header";

    static constexpr VanrikColor Red{0xFF, 0x00, 0x00, 0xFF};
    static constexpr VanrikColor DarkRed{0xA9, 0x21, 0x21, 0xFF};
    static constexpr VanrikColor Black{0x00, 0x00, 0x00, 0xFF};
    static constexpr VanrikColor Green{0x00, 0x88, 0x55, 0xFF};
    static constexpr VanrikColor Yellow{0xFF, 0xE4, 0x00, 0xFF};
    static constexpr VanrikColor Blue{0x01, 0x94, 0xE1, 0xFF};
    static constexpr VanrikColor Orange{0xD0, 0x5D, 0x28, 0xFF};
    static constexpr VanrikColor White{0xFF, 0xFF, 0xFF, 0xFF};
    // The first colour of "Other" (differs from the named Orange).
    static constexpr VanrikColor DefaultCustomColor{0xFF, 0xA5, 0x00, 0xFF};

    explicit SelectedColorPicker(QWidget* parent = nullptr);
    ~SelectedColorPicker() override;

    void SetSelectedColor(const VanrikColor& colour);

    VanrikColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColorValue(const VanrikColor& value);
    bool ShowDarkRed() const { return m_showDarkRed; }
    void SetShowDarkRed(bool value) { m_showDarkRed = value; }
    bool WhiteDefaultColor() const { return m_whiteDefaultColor; }
    void SetWhiteDefaultColor(bool value) { m_whiteDefaultColor = value; }
    NText GroupName() const { return m_groupName; }
    void SetGroupName(const NText& value) { m_groupName = value; }
    NText Header() const { return m_header; }
    // Plain property: the caption follows it through the notification a page raises, or at the next load.
    void SetHeader(const NText& value) { m_header = value; }
    bool ShowColorSelection() const { return m_showColorSelection; }
    void SetShowColorSelection(bool value);
    VanrikColor CustomSelectedColor() const { return m_customSelectedColor; }
    void SetCustomSelectedColor(const VanrikColor& value);

    // The colour a button stands for, and the tag a colour belongs to.
    VanrikColor TagToColor(const QRadioButton* button) const;
    static QString ColorToTag(const VanrikColor& colour);

    // Inner elements, for hosts and tests.
    QList<QRadioButton*> ColorButtons() const;
    QRadioButton* ButtonByTag(QStringView tag) const;
    ColorPickerButton* CustomColorButton() const { return m_colorButton; }
    QLabel* Caption() const { return m_caption; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onLoaded();
    void onOwnPropertyChanged(const QString& name);
    void checkCorrectBox(const QString& tag);
    void radioButtonChecked(QRadioButton* sender);
    void refreshBindings(const QString& name);

    VanrikColor m_selectedColor = Black;
    bool m_showDarkRed = false;
    bool m_whiteDefaultColor = false;
    NText m_groupName;
    NText m_header;
    bool m_showColorSelection = false;
    VanrikColor m_customSelectedColor = DefaultCustomColor;
    NText m_rememberedTag;
    bool m_bindingsStarted = false;

    QLabel* m_caption = nullptr;
    QWidget* m_grid = nullptr;
    FlowLayout* m_gridLayout = nullptr;
    ColorPickerButton* m_colorButton = nullptr;
    // Both reds are kept by the picker; after a load only one of them sits in the grid.
    std::unique_ptr<QRadioButton> m_redHolder;
    std::unique_ptr<QRadioButton> m_darkRedHolder;
    QRadioButton* m_red = nullptr;
    QRadioButton* m_darkRed = nullptr;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik
