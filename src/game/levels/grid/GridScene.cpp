#include "levels/grid/GridScene.h"

#include "levels/grid/GridFigures.h"
#include "utils/random/RandomNumber.h"

namespace {
constexpr const char* CLICK = rt::Event::CLICK;
}

GridScene::GridScene(const std::string& symbol, const GridRow& row) : LevelScene(symbol), row_(row) {
    if (!row_.debugTag.empty()) enableDebug(row_.debugTag);
}

void GridScene::init() {
    useTouchInput();
    drawn_ = row_.draw == GridRow::Draw::RANGE ? RandomNumber().randomRange(1, row_.count())
                                               : RandomNumber::randomNumWithin(1, row_.count());
    if (row_.logDraw) debug().show("ranNumber: " + std::to_string(drawn_));
    for (int r = 0; r < row_.rows; ++r) {
        for (int c = 0; c < row_.columns; ++c) {
            ++figureCounter_;
            // Figures are numbered from 1, row by row. With 2 rows of 3 columns, a draw of 5 puts
            // the cat in the second row's middle figure.
            auto fig = makeFigure(figureCounter_ == drawn_);
            const double w = fig->width(), h = fig->height();
            fig->x = row_.x0 + (w + row_.gapX) * c;
            // For h = 40, y0 = 100, yPerH = 0.5 and gapY = 10, row r = 1 lies at 100 + 20 + 50 =
            // 170. Centring uses none of these values, nor r.
            fig->y = row_.centreInScene ? (height() - h) * 0.5 : row_.y0 + row_.yPerH * h + (h + row_.gapY) * r;
            fig->name = "figure" + std::to_string(figureCounter_);
            fig->addEventListener(CLICK, this, &GridScene::onFigureTap);
            // These are plain pointers to the scene's children, so onCleared empties the list.
            figures_.push_back(fig.get());
            addChild(fig);
        }
    }
}

std::shared_ptr<rt::MovieClip> GridScene::makeFigure(bool cat) const {
    switch (row_.figure) {
    case GridRow::Figure::BASKET: return rt::make<Basket>(cat);
    case GridRow::Figure::CAT_BREAKING: return rt::make<CatBreaking>(cat);
    case GridRow::Figure::FENGSHUI: return rt::make<Fengshui>(cat);
    case GridRow::Figure::PYRAMID: return rt::make<Pyramid>(cat);
    }
    return nullptr;
}

bool GridScene::holdsCat(const rt::MovieClip* fig) const {
    if (auto* b = dynamic_cast<const Basket*>(fig)) return b->showHideKitty;
    if (auto* b = dynamic_cast<const CatBreaking*>(fig)) return b->breakKitty;
    if (auto* b = dynamic_cast<const Fengshui*>(fig)) return b->breakKitty;
    if (auto* b = dynamic_cast<const Pyramid*>(fig)) return b->breakKitty;
    return false;
}

bool GridScene::played(const rt::MovieClip* fig) const {
    if (auto* b = dynamic_cast<const CatBreaking*>(fig)) return b->playedAnim;
    if (auto* b = dynamic_cast<const Fengshui*>(fig)) return b->playedAnim;
    if (auto* b = dynamic_cast<const Pyramid*>(fig)) return b->playedAnim;
    return false;
}

void GridScene::setPlayed(rt::MovieClip* fig) const {
    if (auto* b = dynamic_cast<CatBreaking*>(fig)) b->playedAnim = true;
    if (auto* b = dynamic_cast<Fengshui*>(fig)) b->playedAnim = true;
    if (auto* b = dynamic_cast<Pyramid*>(fig)) b->playedAnim = true;
}

void GridScene::onFigureTap(rt::MouseEvent& e) {
    auto* fig = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!fig) return;
    switch (row_.figure) {
    case GridRow::Figure::BASKET: tapBasket(fig); break;
    case GridRow::Figure::CAT_BREAKING:
    case GridRow::Figure::FENGSHUI: tapBreaking(fig); break;
    case GridRow::Figure::PYRAMID: tapPyramid(fig); break;
    }
}

void GridScene::tapBasket(rt::MovieClip* fig) {
    if (!holdsCat(fig)) {
        fig->gotoAndPlay(Basket::NOTHING);  // restarts the empty animation while it runs
        return;
    }
    // The cat's basket takes two taps: the first shows the kitty, the second, with the label
    // already on KITTY, is the find.
    if (fig->currentLabel() != Basket::KITTY) {
        fig->gotoAndStop(Basket::KITTY);
        return;
    }
    standardFind([this] { disarmFigures(); });
}

bool GridScene::emptyShown(rt::MovieClip* fig) const {
    if (holdsCat(fig)) return false;
    fig->gotoAndStop(2);
    setPlayed(fig);
    return true;
}

void GridScene::tapBreaking(rt::MovieClip* fig) {
    if (emptyShown(fig)) return;
    fig->gotoAndStop(3);
    // The cat's figure passes through this unchanged, because emptyShown refuses it.
    breakTheRest();
    standardFind([this] { disarmFigures(); });
}

void GridScene::tapPyramid(rt::MovieClip* fig) {
    if (emptyShown(fig)) return;
    fig->gotoAndStop(3);
    // Opening the pyramid is not yet the find here: its inner clip must report the cat, which the
    // figure passes on to catClicked.
    if (row_.find == GridRow::Find::PYRAMID_INSIDE) {
        debug().show("cat found");
        catPyramid_ = fig;
        fig->addEventListener(Pyramid::CAT_CLICKED, this, &GridScene::catClicked);
        return;
    }
    breakTheRest();
    // The figures stay armed during the wait, so the timer id keeps a second tap from starting
    // another timer.
    if (!pending_) pending_ = after(LATER_MS, [this] { completeLater(); });
}

void GridScene::breakTheRest() {
    for (rt::MovieClip* fig : figures_) {
        // Figures already played are skipped, so they are not sent to frame 2 again.
        if (!played(fig)) emptyShown(fig);
    }
}

void GridScene::catClicked(rt::Event&) {
    debug().show("cat clicked");
    breakTheRest();
    if (!beginFind()) return;
    debug().show("load next level");
    meow();
    reportCatFound();
    disarmFigures();
    // Done while catPyramid_ still points at a live child; onCleared sets it to null.
    if (catPyramid_) catPyramid_->removeEventListener(Pyramid::CAT_CLICKED, this, &GridScene::catClicked);
    clearAfter(CLEAR_DELAY_MS);
}

void GridScene::completeLater() {
    standardFind([this] { disarmFigures(); });
}

void GridScene::disarmFigures() {
    for (const auto& child : children()) child->removeEventListener(CLICK, this, &GridScene::onFigureTap);
}
