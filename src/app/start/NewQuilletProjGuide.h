#pragma once

#include "app/start/NewProjGuide.h"

namespace vanrik {

// The guide after a new Quillet project: the floor editing opens inside the guide's own pop-up.
class NewQuilletProjGuide : public NewProjGuide
{
    Q_OBJECT
public:
    explicit NewQuilletProjGuide(QWidget* parent = nullptr) : NewProjGuide(true, parent) {}
};

} // namespace vanrik
