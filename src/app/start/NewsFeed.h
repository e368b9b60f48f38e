#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace vanrik {

class ILogger;
class INetworkStatusSource;
class IVanrikWebLauncher;
class NewsFeedVM;

// The news area of the start page: the maker's newest posts with picture, title, date and teaser.
class NewsFeed : public QWidget
{
    Q_OBJECT
public:
    // Without arguments the services come from the application's current provider.
    explicit NewsFeed(QWidget* parent = nullptr);
    NewsFeed(std::shared_ptr<NewsFeedVM> vm, std::shared_ptr<INetworkStatusSource> network,
             std::shared_ptr<IVanrikWebLauncher> launcher, std::shared_ptr<ILogger> logger, QWidget* parent = nullptr);
    ~NewsFeed() override;

    NewsFeedVM* ViewModel() const { return m_vm.get(); }
    void Retry();
    void OpenAllPosts();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void refresh();
    void refreshState();
    void rebuildPosts();
    QWidget* makePost(const std::shared_ptr<class BlogPost>& post);

    std::shared_ptr<NewsFeedVM> m_vm;
    std::shared_ptr<INetworkStatusSource> m_network;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<ILogger> m_logger;
    QProgressBar* m_progress = nullptr;
    QWidget* m_failure = nullptr;
    QPushButton* m_allPosts = nullptr;
    QLabel* m_deactivated = nullptr;
    QVBoxLayout* m_posts = nullptr;
    ScopedConnection m_vmChanged;
    ScopedConnection m_postsChanged;
    ScopedConnection m_networkChanged;
    std::vector<ScopedConnection> m_thumbnails;
};

} // namespace vanrik
