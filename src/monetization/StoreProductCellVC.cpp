/*
 * Builds the cell for one store product and fills it from the product's data. Build lays out the
 * nodes with blank labels and stores weak references to the parts that vary; Setup then uses those
 * references to choose between the video look and the price look, set the texts and connect the
 * tap. An optional background picture loads asynchronously and is applied when it arrives, if the
 * cell still exists. The load handle is kept in the cell and released on destruction.
 */
#include "monetization/StoreProductCellVC.h"

#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "monetization/PopupLook.h"
#include "monetization/StoreProductsProvider.h"
#include "settings/LocalizedText.h"

namespace game {
namespace {
// The store popup computes its body height from rows of 236, so a change of height here needs the
// same change there.
constexpr engine::Vec2 kCellSize{820, 236};
}

engine::Node& StoreProductCellVC::Build(engine::Node& parent) {
    engine::Node& root = parent.addChild("StoreProductCell");
    root.setSize(kCellSize);
    auto& le = root.addComponent<engine::LayoutElement>();
    le.preferredWidth = kCellSize.x;
    le.preferredHeight = kCellSize.y;

    auto& bg = root.addComponent<engine::Image>();
    bg.sprite = "ui/panel_inset";
    bg.type = engine::Image::Type::Sliced;
    // The button sits on the root, and the background is the only image in the cell that keeps its
    // raycast target. The decorative images turn theirs off so that they do not catch taps meant
    // for the button.
    auto& button = root.addComponent<engine::Button>();
    button.pressedScale = 0.97f;
    auto& cell = root.addComponent<StoreProductCellVC>();
    cell._backgroundImg = &bg;

    // Hints: a bulb with a soft glow behind it.
    engine::Node& hints = PopupLook::Child(root, "Hints", {140, 140}, {0, 0.5f}, {92, 0});
    engine::Node& glow = PopupLook::Stretched(hints, "Glow", -10);
    auto& g = glow.addComponent<engine::Image>();
    g.color = engine::Color::rgba8(255, 226, 120, 110);
    g.cornerRadius = 100;
    g.raycastTarget = false;
    // Setup finds this node by the name "Bulb" to swap in the product's own picture, so the name
    // must stay the same in both places.
    engine::Node& bulb = PopupLook::Stretched(hints, "Bulb", 14);
    auto& bi = bulb.addComponent<engine::Image>();
    bi.sprite = "ui/bulb";
    bi.preserveAspect = true;
    bi.raycastTarget = false;
    cell._hintsContainer = &hints;

    // Lines break only where the text says (number, then "Hints"); a long word shrinks. Wide
    // enough for the longest of the four languages' words at full size.
    engine::Node& product = PopupLook::Child(root, "ProductLabel", {280, 150}, {0, 0.5f}, {308, 0});
    auto& pl = PopupLook::Text(product, "", 52, PopupLook::kInk);
    pl.lineSpacing = 0.9f;
    pl.wrap = false;
    cell._productLabel = &pl;

    // The price, or the watch-video button.
    engine::Node& price = PopupLook::Child(root, "Price", {350, 128}, {1, 0.5f}, {-195, 0});
    auto& pb = price.addComponent<engine::Image>();
    // Orange is the look of a priced product; Setup recolours the button only for a video.
    pb.color = engine::Color::rgba8(255, 160, 70);
    pb.cornerRadius = 64;
    pb.raycastTarget = false;
    cell._priceBgImg = &pb;
    engine::Node& shine = PopupLook::Child(price, "Shine", {290, 40}, {0.5f, 1}, {0, -28});
    auto& si = shine.addComponent<engine::Image>();
    si.color = engine::Color(1, 1, 1, 0.22f);
    si.cornerRadius = 20;
    si.raycastTarget = false;
    engine::Node& ad = PopupLook::Child(price, "AdImage", {66, 66}, {0, 0.5f}, {48, 2});
    auto& ai = ad.addComponent<engine::Image>();
    ai.color = engine::Color(1, 1, 1, 1);
    ai.cornerRadius = 38;
    ai.raycastTarget = false;
    engine::Node& play = PopupLook::Stretched(ad, "Play", 14);
    play.setAnchoredPosition({4, 0});
    // The triangle is a text character, drawn with the font named "fallback". Its green equals
    // _colorGetBtnForAdView, the colour of the video button around it, so the two should change
    // together.
    auto& playGlyph = PopupLook::Text(play, "\u25B6", 40, engine::Color::rgba8(46, 184, 120));
    playGlyph.font = "fallback";
    cell._adImage = &ad;
    // Room for two lines: a word that would have to break shrinks instead.
    engine::Node& priceText = PopupLook::Child(price, "PriceLabel", {252, 112}, {1, 0.5f}, {-140, 2});
    auto& prl = PopupLook::Text(priceText, "", 38, engine::Color(1, 1, 1, 1));
    prl.lineSpacing = 0.9f;
    prl.shadowOffset = {0, -3};
    prl.shadowColor = engine::Color(0, 0.25f, 0.12f, 0.35f);
    cell._priceLabel = &prl;

    // The good-value badge, tilted over the top-left corner.
    engine::Node& mark = PopupLook::Child(root, "ProfitablyMark", {250, 70}, {0, 1}, {120, -8});
    mark.rect().localRotation = 8;
    auto& mi = mark.addComponent<engine::Image>();
    mi.color = engine::Color::rgba8(236, 70, 84);
    mi.cornerRadius = 35;
    mi.raycastTarget = false;
    PopupLook::Text(PopupLook::Stretched(mark, "Text", 10), LocalizedText::T("kStoreBestValue"), 34, engine::Color(1, 1, 1, 1));
    cell._profitablyMark = &mark;
    // Hidden in the template; Setup shows it according to the product's flag.
    mark.setActive(false);
    return root;
}

// A null product is stored but ends the setup there, so the cell keeps its present look and gets
// no new tap connection.
void StoreProductCellVC::Setup(StoreProductPtr storeProductData, TouchedCallback purchaseBtnTouchedCallback) {
    product_ = std::move(storeProductData);
    touched_ = std::move(purchaseBtnTouchedCallback);
    if (!product_) return;
    const StoreProductData& p = *product_;
    const bool video = p.ProductPurchaseMethod() == StoreProductData::PurchaseMethod::VideoAd;

    if (auto* ad = _adImage.get()) ad->setActive(video);
    if (video)
        if (auto* bg = _priceBgImg.get()) bg->color = _colorGetBtnForAdView;
    if (auto* h = _hintsContainer.get()) {
        h->setActive(true);
        // The product's title picture, when it names one, in place of the template's bulb.
        if (!p.TitleImage().empty())
            if (auto* bulb = h->find("Bulb"))
                if (auto* img = bulb->getComponent<engine::Image>()) img->sprite = p.TitleImage();
    }

    // The count comes from the provider and not from _quantity, since a video's count is set in
    // the configuration. A count of 3 in the Hints category becomes "3", a line break and the
    // localized word.
    std::string productText = std::to_string(StoreProductsProvider::HintsCountFor(p));
    if (auto* price = _priceLabel.get()) {
        if (video) {
            price->setText(LocalizedText::T(_keyLabelGetBtnForAdView));
            price->color = engine::Color(1, 1, 1, 1);
        } else {
            price->setText(p._priceText);
            // No video mark: the text takes the whole button.
            price->node().rect().anchorMin = price->node().rect().anchorMax = {0.5f, 0.5f};
            price->node().setAnchoredPosition({0, 2});
            price->node().setSize({310, 112});
        }
    }
    if (!p._titleImageAddress.empty()) {
        // The load may finish after Setup has returned or the cell has been destroyed, so the
        // callback takes a weak reference and its own copy of the address, not the local product
        // reference.
        engine::WeakRef<StoreProductCellVC> self(this);
        titleImage_ = engine::Addressables::shared().loadSprite(p._titleImageAddress);
        const std::string address = p._titleImageAddress;
        titleImage_.onCompleted([self, address](const engine::AssetHandle<engine::Sprite>& h) {
            auto* cell = self.get();
            if (!cell || !h.result()) return;  // a missing picture leaves the configured background
            if (auto* bg = cell->_backgroundImg.get()) {
                // The image is given the address, and the loaded result serves only as proof of
                // success. The type changes from Sliced to Simple because this is a whole picture,
                // not a stretchable panel with fixed borders.
                bg->sprite = address;
                bg->type = engine::Image::Type::Simple;
            }
        });
    }
    if (auto* mark = _profitablyMark.get()) mark->setActive(p.showProfitablyMark);
    if (p.ProductCategory() == StoreProductData::Category::Hints) {
        // Two appends, not "\n" + text: GCC 12 raises a false -Wrestrict alarm in std::string's insert.
        productText += '\n';
        productText += LocalizedText::T(c_storeHintsKey);
    }
    if (auto* label = _productLabel.get()) label->setText(productText);

    if (auto* button = node().getComponent<engine::Button>()) {
        engine::WeakRef<StoreProductCellVC> self(this);
        // Assigning the scoped connection replaces the earlier one, so setting the cell up again
        // does not make one tap count twice.
        tap_ = button->onClick.connect([self] {
            auto* cell = self.get();
            if (!cell || !cell->touched_) return;
            // The callback is copied because it may lead to a rebuild of the list, which could
            // destroy touched_ while it is still running.
            auto cb = cell->touched_;
            cb(cell->product_);
        });
    }
}

// Gives back the picture's load handle, which the cell holds for as long as it may display the
// picture.
void StoreProductCellVC::onDestroy() { titleImage_.release(); }

} // namespace game
