#pragma once

#include "app/views/Page.h"

namespace vanrik {

// Support: the administrator's support message and which administrator policies are in force.
class Support : public Page
{
    Q_OBJECT
public:
    explicit Support(QWidget* parent = nullptr);
    ~Support() override;
};

} // namespace vanrik
