#include "menus/messaging/yelk_ui_animator.h"

#include "platform/tween/targets.h"

const char* messageStateName(YELKMessageState s) {
  switch (s) {
    case YELKMessageState::animatingIn:
      return "animatingIn";
    case YELKMessageState::animatingOut:
      return "animatingOut";
    case YELKMessageState::showing:
      return "showing";
    case YELKMessageState::idle:
      return "idle";
  }
  return "?";
}

void YELKUIAnimator::ensureStarted() {
  if (started_) return;
  started_ = true;
  Start();
}

void YELKUIAnimator::Start() {
  sp::SceneObject* parent = object().parent();
  myCanvas = (parent ? parent->root() : object().root()).getComponent<sp::Canvas>();
  if (sp::UiRect* r = object().getComponent<sp::UiRect>())
    imageRect = {-r->pivot.x * r->width, -r->pivot.y * r->height, r->width, r->height};
  canvasGroup = object().getComponent<sp::OpacityGroup>();
}

void YELKUIAnimator::place(sp::Vec2 p) {
  object().getOrAddComponent<sp::UiRect>().setCanvasPosition(p);
  sp::Vec3 local = transform().localPosition();
  transform().setLocalPosition({local.x, local.y, 0.f});
}

void YELKUIAnimator::Init() {
  sp::Canvas& canvas = *myCanvas;
  const float W = canvas.pixelWidth(), H = canvas.pixelHeight(), s = canvas.scaleFactor();
  sp::Vec2 here = object().getOrAddComponent<sp::UiRect>().canvasPosition();
  initialPosition = finalPosition = here;
  imageRect.width *= s;
  imageRect.height *= s;
  yOffset *= H;
  xOffset *= W;
  restRotation_ = transform().localRotation();
  setInitialPositions();
  setFinalPositions();
  resetPanel();
}

namespace {
// The placement's point for a panel of size (w, h) on a W × H canvas; `start` picks the
// off-screen column of the table.
bool placementPoint(PlacementLocation at, bool start, float W, float H, float w, float h,
                    sp::Vec2& out) {
  const float top = start ? H + h / 2 : H - h / 2;
  const float bottom = start ? -h / 2 : h / 2;
  switch (at) {
    case PlacementLocation::Top:
      out = {W / 2, top};
      return true;
    case PlacementLocation::TopLeft:
      out = {w / 2, top};
      return true;
    case PlacementLocation::TopRight:
      out = {W - w / 2, top};
      return true;
    case PlacementLocation::MiddleLeft:
      out = {start ? -w / 2 : w / 2, H / 2};
      return true;
    case PlacementLocation::MiddleRight:
      out = {start ? W + w / 2 : W - w / 2, H / 2};
      return true;
    case PlacementLocation::Middle:
      out = {W / 2, H / 2};
      return true;
    case PlacementLocation::Bottom:
      out = {W / 2, bottom};
      return true;
    case PlacementLocation::BottomLeft:
      out = {w / 2, bottom};
      return true;
    case PlacementLocation::BottomRight:
      out = {W - w / 2, bottom};
      return true;
    case PlacementLocation::none:
      return false;
  }
  return false;
}
}  // namespace

void YELKUIAnimator::setInitialPositions() {
  sp::Canvas& canvas = *myCanvas;
  placementPoint(initialPlacement, true, canvas.pixelWidth(), canvas.pixelHeight(), imageRect.width,
                 imageRect.height, initialPosition);
  transform().setLocalScale(sp::Vec3(initialScale));
  if (sp::OpacityGroup* g = canvasGroup.get()) g->setAlpha(startAlpha);
}

void YELKUIAnimator::setFinalPositions() {
  sp::Canvas& canvas = *myCanvas;
  placementPoint(finalPlacement, false, canvas.pixelWidth(), canvas.pixelHeight(), imageRect.width,
                 imageRect.height, finalPosition);
  finalPosition.x += xOffset;
  finalPosition.y += yOffset;
}

void YELKUIAnimator::stopTweens() {
  moveTween_.kill();
  scaleTween_.kill();
  fadeTween_.kill();
  if (shakeTween_.isActive()) {
    shakeTween_.kill();
    // A shake stopped midway would leave the panel tilted for good.
    transform().setLocalRotation(restRotation_);
  }
}

void YELKUIAnimator::resetPanel() {
  stopTweens();
  messageState = YELKMessageState::idle;
  place(initialPosition);
  object().setActive(false);
}

void YELKUIAnimator::showPanel(ShowAnimationType endAnimType,
                               std::function<void()> inFinishCallback) {
  ensureStarted();
  stopTweens();
  object().setActive(true);
  currentShowAnim = endAnimType;
  messageState = YELKMessageState::animatingIn;
  tweenInCallBack = std::move(inFinishCallback);
  sp::UiRect& rect = object().getOrAddComponent<sp::UiRect>();
  sp::Vec3 local = transform().localPosition();
  transform().setLocalPosition({local.x, local.y, 0.f});
  moveTween_ = sp::tween::moveTo(rect, finalPosition, transitionDuration, true)
                   .setRealTime()
                   .onComplete([this] { tweenInFinishCallBack(); });
  scaleTween_ = sp::tween::scaleTo(transform(), endScale, transitionDuration).setRealTime();
  if (sp::OpacityGroup* g = canvasGroup.get())
    fadeTween_ = sp::tween::fadeTo(*g, endAlpha, transitionDuration).setRealTime();
}

void YELKUIAnimator::hidePanel(std::function<void()> outFinishCallback) {
  ensureStarted();
  stopTweens();
  tweenOutCallBack = std::move(outFinishCallback);
  messageState = YELKMessageState::animatingOut;
  sp::UiRect& rect = object().getOrAddComponent<sp::UiRect>();
  sp::Vec3 local = transform().localPosition();
  transform().setLocalPosition({local.x, local.y, 0.f});
  moveTween_ = sp::tween::moveTo(rect, initialPosition, transitionDuration, true)
                   .setRealTime()
                   .onComplete([this] { tweenOutFinishCallBack(); });
  scaleTween_ = sp::tween::scaleTo(transform(), initialScale, transitionDuration).setRealTime();
  if (sp::OpacityGroup* g = canvasGroup.get())
    fadeTween_ = sp::tween::fadeTo(*g, startAlpha, transitionDuration).setRealTime();
}

void YELKUIAnimator::tweenInFinishCallBack() {
  if (tweenInCallBack) tweenInCallBack();
  messageState = YELKMessageState::showing;
  runAppropriateTweenInFinishAnimation();
}

void YELKUIAnimator::tweenOutFinishCallBack() {
  if (tweenOutCallBack) tweenOutCallBack();
  messageState = YELKMessageState::idle;
  object().setActive(false);
}

void YELKUIAnimator::runAppropriateTweenInFinishAnimation() {
  // The finishing shakes run on the game's ordinary time.
  switch (currentShowAnim) {
    case ShowAnimationType::shake:
      shakeTween_ = sp::tween::shakeRotation(transform(), 5.f, {0.f, 0.f, 20.f}, 50, 20.f, true);
      break;
    case ShowAnimationType::scale:
      shakeTween_ = sp::tween::shakeScale(transform(), 5.f, {0.1f, 0.1f, 0.f}, 5, 0.f, false);
      break;
    case ShowAnimationType::position:
      shakeTween_ =
          sp::tween::shakePosition(transform(), 5.f, {10.f, 10.f, 0.f}, 5, 0.f, false, false);
      break;
    case ShowAnimationType::none:
      break;
  }
}
