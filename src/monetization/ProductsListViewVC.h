#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "monetization/StoreProductCellVC.h"
#include "monetization/StoreProductsDatabaseConfig.h"

#include <vector>

namespace game {

// The list of the store's product cells.
class ProductsListViewVC : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> _parent;  // the container of the cells (a layout group)
    engine::Prefab cellTemplate = &StoreProductCellVC::Build;

    // Replaces every cell: the old ones leave the layout at once (and are destroyed at the end
    // of the frame), then one cell per product, in order.
    void Setup(const std::vector<StoreProductPtr>& storeProductDatas, StoreProductCellVC::TouchedCallback purchaseBtnTouchedCallback);
    // The cells built by the last Setup (valid during this call).
    std::vector<StoreProductCellVC*> Cells() const;
};

} // namespace game
