#pragma once
// The two preference counters the pickups raise. Setting one flushes the store.
struct PrefsMgr {
  static int COINS();
  static void COINS(int value);
  static int GEMS();
  static void GEMS(int value);
};
