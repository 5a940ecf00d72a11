/*
 * Fills a container node with one cell per store product and finds the cells again by walking that
 * container. No separate list is kept, so the container's children are the only record of what was
 * built.
 */
#include "monetization/ProductsListViewVC.h"

#include "engine/core/Log.h"

namespace game {

void ProductsListViewVC::Setup(const std::vector<StoreProductPtr>& storeProductDatas,
                               StoreProductCellVC::TouchedCallback purchaseBtnTouchedCallback) {
    engine::Node* parent = _parent.get();
    if (!parent) {
        engine::Log::error("ProductsListViewVC: _parent not set; no cells built");
        return;
    }
    for (const auto& child : parent->children()) {
        // A destroyed child stays in the list until the frame ends, so a second Setup in the same
        // frame meets it again and must pass over it.
        if (child->destroyRequested()) continue;
        child->setActive(false);
        child->destroy();
    }
    for (const StoreProductPtr& product : storeProductDatas) {
        engine::Node& cellNode = cellTemplate(*parent);
        if (auto* cell = cellNode.getComponent<StoreProductCellVC>()) cell->Setup(product, purchaseBtnTouchedCallback);
        else engine::Log::error("ProductsListViewVC: the cell template built no StoreProductCellVC");
    }
}

// Cells replaced in this frame are left out, and without a container the result is empty.
std::vector<StoreProductCellVC*> ProductsListViewVC::Cells() const {
    std::vector<StoreProductCellVC*> out;
    if (auto* parent = _parent.get())
        for (const auto& child : parent->children())
            if (!child->destroyRequested())
                if (auto* cell = child->getComponent<StoreProductCellVC>()) out.push_back(cell);
    return out;
}

} // namespace game
