#pragma once
// Settings of the pop-up panels; the numbers are stored with each panel, so they are fixed.

enum class PlacementLocation {
  Top = 0,
  TopLeft = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleRight = 4,
  Middle = 5,
  Bottom = 6,
  BottomLeft = 7,
  BottomRight = 8,
  none = 9,
};

enum class ShowAnimationType { shake = 0, scale = 1, position = 2, none = 3 };

enum class YELKMessageState { animatingIn = 0, animatingOut = 1, showing = 2, idle = 3 };

enum class YELKUIMessageType {
  panelMessage = 0,
  edgeMessageWithButton = 1,
  edgeMessage = 2,
  onScreenMessage = 3,
  none = 4,
};

const char* messageStateName(YELKMessageState state);
