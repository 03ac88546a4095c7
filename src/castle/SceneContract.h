/*
 * Holds the strings by which code and scene find each other: triggers compare collider names,
 * steps search for children and tags, and animation calls pass state names. The compiler checks
 * the constant but not the text, so a string that differs from the scene shows up only at run
 * time, as a lookup that finds nothing. Some unit names also act as state, since a follower is
 * renamed as it moves on.
 */
#pragma once

#include <string_view>

// Every object name, tag and animator state that the castle game looks up. The scene builder
// names its objects from here, so the code and the scene cannot drift apart.
namespace SceneContract {

// Units and their states.
inline constexpr std::string_view MainCharacter = "MainCharacter";
inline constexpr std::string_view EnemyName = "SpiderEnemy";
// Given to a follower just before it is destroyed, so that it no longer matches TakedMelee as a
// merge partner.
inline constexpr std::string_view Dead = "DEAD";
// Written out separately from FollowerTemplate, so a change to one does not carry over to the
// other.
inline constexpr std::string_view RoadFollower = "Melee2(Clone)";
inline constexpr std::string_view FollowerTemplate = "Melee2";
// Set when a follower joins the formation off the hero's x, or starts out at the castle. Merging
// looks for this name, so a follower still under its road name is not found as a partner.
inline constexpr std::string_view TakedMelee = "TakedMelee";

// Road and castle objects.
inline constexpr std::string_view Obstacle = "Collider";
inline constexpr std::string_view Key = "Key";
inline constexpr std::string_view PrebattleTrigger = "Prebattle_Trigger";
inline constexpr std::string_view Place = "PLACE";
// This is a tag, while Place is an object name. A grid cell needs both: the name for the trigger
// callbacks, the tag for switching its highlight off on release.
inline constexpr std::string_view PlacedPositionTag = "PlacedPosition";
inline constexpr std::string_view MainCameraTag = "MainCamera";
// The brackets and dashes are part of the name. Bullets are placed under this object, or under no
// parent if it is not found.
inline constexpr std::string_view GameManagerRoot = "[--GameManager--]";

// Objects that carry a sound.
inline constexpr std::string_view ChessLevelUp = "ChessLevelUP";
inline constexpr std::string_view ButtonClick = "Button_click";
inline constexpr std::string_view StartFightSound = "StartFight";
inline constexpr std::string_view RuningAudio = "RuningAudio";
inline constexpr std::string_view Ready = "Ready";
inline constexpr std::string_view Trelmo = "Trelmo";
inline constexpr std::string_view CollectChess = "CollectChess";
inline constexpr std::string_view CameonFire = "CameonFire";
inline constexpr std::string_view SpineSound = "SpineSound";
inline constexpr std::string_view CoinsAddIt = "CoinsAddIt";

// Children looked up by name.
inline constexpr std::string_view FireDeath = "FireDeath";
inline constexpr std::string_view Root = "Root";
inline constexpr std::string_view CameraManBase = "CameraMan_base";
inline constexpr std::string_view MagicAuraYellow = "MagicAuraYellow";
inline constexpr std::string_view MagicBuffYellow = "MagicBuffYellow";
inline constexpr std::string_view ControlPanel = "ControlPanel";
inline constexpr std::string_view FireballExplosionRed = "FireballExplosionRed";
inline constexpr std::string_view BombModel = "Bomb";
inline constexpr std::string_view Pivot = "Pivot";
inline constexpr std::string_view Holder = "Holder";

// Paths below an object.
inline constexpr std::string_view HeroModelPath = "Root/CameraMan_base";
// Repeats the text of Pivot and Holder, so a rename there has to be made here too.
inline constexpr std::string_view CameraHolderPath = "Pivot/Holder";

// Buttons of the panels, pressed by players and bots alike.
inline constexpr std::string_view StartButton = "StartButton";
inline constexpr std::string_view SettingsButton = "SettingsButton";
inline constexpr std::string_view SpinButton = "SpinButton";
inline constexpr std::string_view SpawnNormalButton = "SpawnNormalButton";
inline constexpr std::string_view SpawnWeaponButton = "SpawnWeaponButton";
inline constexpr std::string_view FightButton = "FightButton";
inline constexpr std::string_view WatchAdsButton = "WatchAdsButton";
inline constexpr std::string_view NoThanksButton = "NoThanksButton";
inline constexpr std::string_view SpineButton = "SpineButton";
inline constexpr std::string_view SpineFreeButton = "SpineFreeButton";
inline constexpr std::string_view CloseButton = "CloseButton";
inline constexpr std::string_view MusicToggle = "MusicToggle";
inline constexpr std::string_view VibrationToggle = "VibrationToggle";
inline constexpr std::string_view RateButton = "RateButton";

// Animator states.
inline constexpr std::string_view Running = "Running";
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Combo3 = "Combo3";
inline constexpr std::string_view Victory = "Victory";
inline constexpr std::string_view Floating = "Floating";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view AttackInPlace = "atk_01_Inplace";
inline constexpr std::string_view Run = "Run";
// The text differs from the constant's name; the text is what gets looked up, so keep its spelling
// equal to the animator's.
inline constexpr std::string_view KeyMoveBackReverse = "KeyMoveBaxkReverse";

}  // namespace SceneContract
