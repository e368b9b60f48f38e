#pragma once

#include "app/controls/ShownPictureCache.h"
#include "data/model/VanrikImage.h"

#include <QLabel>

#include <memory>

namespace vanrik {

// The primary picture of an element, zone, system or flag in its properties window: shown within a box, decoded
// off the user-interface thread for that box and kept while the window lives, so refreshing the window costs
// nothing.
class PrimaryPictureLabel : public QLabel
{
    Q_OBJECT
public:
    PrimaryPictureLabel(QSize box, QWidget* parent = nullptr);
    ~PrimaryPictureLabel() override;

    // Shows the picture (none clears it). The same bytes again change nothing.
    void SetPicture(const VanrikImagePtr& image);
    const QSize& Box() const noexcept { return m_box; }

private:
    QSize devicePixels() const;
    void show(const QImage& image);

    QSize m_box;
    VanrikImagePtr m_image;
    ShownPictureCache m_pictures;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
