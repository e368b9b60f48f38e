#include "app/services/CommentsServices.h"

#include "app/controls/CommentControl.h"
#include "app/controls/CommentsList.h"
#include "app/views/AllCommentsPage.h"
#include "app/views/PageRegistry.h"
#include "data/repositories/ICommentRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/CommentListVM.h"
#include "data/viewmodel/VisualModel.h"
#include "platform/IPolicySettingsService.h"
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
}

} // namespace vanrik
