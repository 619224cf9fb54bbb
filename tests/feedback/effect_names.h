/*
 * Gives tests one shared list of effect names to loop over, so that a lookup can be tried for each
 * entry without repeating the strings.
 */
#pragma once
// The effects of the particle registry, by the names the scenes and cues use.
namespace feedbacktest {

// The spellings, odd ones and mixed case included, are the keys themselves: correcting one here
// would make it a different name. Being inline, the array is one object across all test files.
inline constexpr const char* kEffects[] = {"superb_partticle",
                                           "gud_1",
                                           "gud_2",
                                           "hit",
                                           "magic_wall",
                                           "part_thread",
                                           "Star_1",
                                           "Star_2",
                                           "complete",
                                           "fire_cracker_boom_Long",
                                           "fire_cracker_boom",
                                           "hit_boom",
                                           "vfx_thin_star",
                                           "vfx_thick_star",
                                           "End_Particle"};

}  // namespace feedbacktest
