#pragma once
// The store scene's indices, shared by the controller and the mini-games that send the shopper
// back: store sections 0 to 6, then the street (the fades, the records and the scene's
// `fadderSprites` are indexed the same way).
inline constexpr int kBeverageSection = 0;  // the drinks machine or the candy factory
inline constexpr int kAisleSection = 1;     // the shelves with their own camera and cart
inline constexpr int kIceCreamSection = 4;
inline constexpr int kFruitSection = 6;  // the packing station or the conveyor
inline constexpr int kStreetSection = 7;
