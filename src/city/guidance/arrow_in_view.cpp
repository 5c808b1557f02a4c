#include "city/guidance/arrow_in_view.h"

#include "platform/gfx/camera.h"

void ArrowInView::onPostUpdate() {
  std::vector<sp::Camera*> cams = sp::Camera::allCameras(engine());
  sp::Transform* rider = transform().parent();
  if (cams.empty() || !rider) return;
  const sp::Camera& view = *cams.back();  // drawn last, over the others
  auto fits = [&](float h) {
    sp::Vec3 v = view.worldToViewportPoint(rider->transformPoint({0.f, h, 0.f}));
    return v.z <= 0.f || v.y <= 1.f - topBand;
  };
  float h = height;
  if (!fits(h)) {
    // The highest height that fits, to a few centimetres.
    float lo = lowest, hi = height;
    for (int i = 0; i < 8; ++i) {
      float mid = (lo + hi) * 0.5f;
      (fits(mid) ? lo : hi) = mid;
    }
    h = lo;
  }
  sp::Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x, h, p.z});
}
