#pragma once

class QLineEdit;

namespace vanrik {

// The buttons Qt puts into a text field are buttons to a reader too; without a text they have no name.
class TextFieldButtons
{
public:
    // Names the field's clear button (see QLineEdit::setClearButtonEnabled) in the interface language.
    static void NameClearButton(QLineEdit* box);
};

} // namespace vanrik
