#include "common/MemoryAppSettings.h"
#include "data/service/FixedUserRegion.h"
#include "data/service/IAvatarService.h"
#include "data/service/ILoginService.h"
#include "data/viewmodel/account/ProfileButtonVM.h"
#include "data/viewmodel/AccountStubs.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;


TEST(ProfileButtonVMTest, FollowsTheSignInAndLetsGoOfTheServices)
{
    auto login = std::make_shared<StubLogin>();
    auto avatar = std::make_shared<StubAvatar>();
    auto settings = std::make_shared<MemoryAppSettings>();
    settings->Set(QStringLiteral("LastFirstName"), NText(QStringLiteral("Erika")));
    auto vm = ProfileButtonVM::Create(login, avatar, settings, std::make_shared<FixedUserRegion>(QStringLiteral("de-CH")));
    QStringList changes;
    ScopedConnection watch = vm->PropertyChanged.connect([&](const QString& name) { changes.append(name); });

    EXPECT_FALSE(vm->LoggedIn());
    EXPECT_FALSE(vm->ShowRefreshButtonAndLoggedIn());
    login->SetLoginMail(QStringLiteral("erika@example.org"));
    EXPECT_TRUE(vm->LoggedIn());
    EXPECT_TRUE(vm->ShowRefreshButtonAndLoggedIn());
    EXPECT_EQ(vm->UserName(), QStringLiteral("Erika"));
    EXPECT_EQ(vm->Country(), QStringLiteral("de-CH"));
    EXPECT_TRUE(changes.contains(QStringLiteral("LoginMail")));
    EXPECT_TRUE(changes.contains(QStringLiteral("ShowRefreshButtonAndLoggedIn")));
    EXPECT_TRUE(changes.contains(QStringLiteral("UserName")));

    avatar->image = std::make_shared<const VanrikImage>(QByteArray("\x89PNG"));
    avatar->OnPropertyChanged(IAvatarService::AvatarProperty);
    EXPECT_EQ(vm->Avatar(), avatar->image);
    EXPECT_TRUE(changes.contains(QStringLiteral("Avatar")));

    vm->SetShowRefreshButton(false);
    EXPECT_FALSE(vm->ShowRefreshButtonAndLoggedIn());

    // A discarded model is not kept alive and not called.
    std::weak_ptr<ProfileButtonVM> gone = vm;
    watch.disconnect();
    vm.reset();
    EXPECT_TRUE(gone.expired());
    login->SetLoginMail(NText());
    EXPECT_EQ(login->PropertyChanged.handlerCount(), 0u);
}
