#include "app/properties/PrimaryPictureLabel.h"

#include "utility/FireAndForget.h"

#include <QPixmap>

namespace vanrik {

namespace {

bool sameBytes(const VanrikImagePtr& a, const VanrikImagePtr& b)
{
    if (!a || !b)
        return a == b;
    return a->RawData().constData() == b->RawData().constData() && a->RawData().size() == b->RawData().size();
}

QCoro::Task<void> showWhenDecoded(std::shared_ptr<bool> alive, QCoro::Task<QImage> decoding,
                                  std::function<void(const QImage&)> show)
{
    const QImage image = co_await std::move(decoding);
    if (*alive)
        show(image);
}

} // namespace

PrimaryPictureLabel::PrimaryPictureLabel(QSize box, QWidget* parent) : QLabel(parent), m_box(box)
{
    setAlignment(Qt::AlignCenter);
}

PrimaryPictureLabel::~PrimaryPictureLabel()
{
    *m_alive = false;
}

QSize PrimaryPictureLabel::devicePixels() const
{
    return m_box * devicePixelRatioF();
}

void PrimaryPictureLabel::SetPicture(const VanrikImagePtr& image)
{
    if (sameBytes(image, m_image))
        return;
    m_image = image;
    if (!image) {
        setPixmap(QPixmap());
        return;
    }
    const QSize size = devicePixels();
    const QImage kept = m_pictures.Peek(image, size);
    if (!kept.isNull()) {
        show(kept);
        return;
    }
    // Until the new picture is there, the old one would be wrong.
    setPixmap(QPixmap());
    const VanrikImagePtr wanted = image;
    fireAndForget(showWhenDecoded(m_alive, m_pictures.Get(image, size), [this, wanted](const QImage& decoded) {
        if (m_image == wanted)
            show(decoded);
    }));
}

void PrimaryPictureLabel::show(const QImage& image)
{
    if (image.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // Filling the box, as a small picture always was; only the decoded picture, a few hundred pixels, is scaled here.
    QPixmap pixmap = QPixmap::fromImage(image.scaled(devicePixels(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    setPixmap(pixmap);
}

} // namespace vanrik
