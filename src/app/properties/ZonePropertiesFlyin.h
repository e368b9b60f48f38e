#pragma once

#include "app/project/MoveableFlyIn.h"

#include <memory>

class QLineEdit;
class QToolButton;

namespace vanrik {

class ColorPickerButton;
class VisualModel;
class Zone;

// The quick edits of the selected zone over the plan: name, description, colour, the toggle that starts and ends
// combining zones, and the properties, comments and delete buttons.
class ZonePropertiesFlyin : public MoveableFlyIn
{
    Q_OBJECT
public:
    static constexpr const char* IsCombiningZonesProperty = "IsCombiningZones";
    static constexpr const char* IsEditableZoneSelectedProperty = "IsEditableZoneSelected";

    explicit ZonePropertiesFlyin(std::shared_ptr<VisualModel> model, QWidget* parent = nullptr);

    bool IsCombiningZones() const;
    // On: starts combining (nothing when already combining). Off: back to normal, but only out of combining.
    void SetIsCombiningZones(bool value);
    bool IsEditableZoneSelected() const;

    // --- parts, for tests ---
    QWidget* ColorBand() const { return m_band; }
    QWidget* EditingGrid() const { return m_editing; }
    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* DescriptionBox() const { return m_description; }
    ColorPickerButton* ColorButton() const { return m_color; }
    QToolButton* CombineToggle() const { return m_combine; }
    QToolButton* PropertiesButton() const { return m_properties; }
    QToolButton* CommentsButton() const { return m_comments; }
    QToolButton* DeleteButton() const { return m_delete; }

private:
    void bind();
    std::shared_ptr<Zone> zone() const;

    std::shared_ptr<VisualModel> m_model;
    QWidget* m_band;
    QWidget* m_editing;
    QLineEdit* m_name;
    QLineEdit* m_description;
    ColorPickerButton* m_color;
    QToolButton* m_combine;
    QToolButton* m_properties;
    QToolButton* m_comments;
    QToolButton* m_delete;
};

} // namespace vanrik
