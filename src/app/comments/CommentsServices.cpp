#include "app/comments/CommentsServices.h"

#include "app/comments/CommentControl.h"
#include "app/comments/CommentsList.h"
#include "app/services/CategoryLogger.h"
#include "app/services/LocalSecretManager.h"
#include "app/comments/AllCommentsPage.h"
#include "app/comments/ImportCommentsPage.h"
#include "app/navigation/PageRegistry.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/ImportExportComments.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/comments/CommentListVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IPolicySettingsService.h"
#include "sqlite/IDatabase.h"
#include "utility/IClock.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"

namespace vanrik {

void CommentsServices::Register(ServiceCollection& s)
{
    s.Add<CommentListVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<CommentListVM>(r.Require<ICommentRepository>(), r.Require<IProjectInfo>(),
                                               r.Get<IPolicySettingsService>(), r.Get<VisualModel>(), r.Get<IContext>(),
                                               r.Get<IVanrikAnalytics>(), r.Get<IDelay>());
    });
    s.AddLogger<CommentsList>(QStringLiteral("Vanrik.Dudaza.View.Comments.CommentsList"));
    s.AddLogger<CommentControl>(QStringLiteral("Vanrik.Dudaza.View.Comments.CommentControl"));
    PageRegistry::Register<AllCommentsPage>();

    // The exchange key is the installation's: read from its configuration at each use, never built in.
    s.AddLogger<ImportExportComments>(QStringLiteral("Vanrik.Data.Service.ImportExportComments"));
    s.Add<IImportExportComments>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        std::shared_ptr<IDelay> delay = r.Get<IDelay>();
        return std::make_shared<ImportExportComments>(
            r.Require<ICommentRepository>(), r.Require<IElementRepository>(), r.Require<IProjectRepository>(),
            r.Require<CategoryLogger<ImportExportComments>>(), [] { return LocalSecretManager().Fetch().CommentsFileKey; },
            r.Get<IPolicySettingsService>(), r.Get<IVanrikAnalytics>(), r.Get<IClock>(), r.Get<IDatabase>(),
            delay ? delay : realDelay());
    });
    PageRegistry::Register<ImportCommentsPage>();
}

} // namespace vanrik
