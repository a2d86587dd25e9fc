/*
 * Drives Modules through X-macros: each group macro takes a macro X and applies it to its entries,
 * so the caller decides what an entry turns into. Modules passes a macro that turns X(int,
 * totalKey, 10) into "static inline int totalKey = 10;". Nothing expands here, so types such as
 * StatusGame, Pair or Template need to be known only where a list is used, and the includer must
 * bring them in first. The lists at the end carry names alone and need an X with one argument.
 * Their code has to take types and defaults from the field lists.
 */
#pragma once
// Every field of Modules, once: type, name, default. Modules declares them
// from these lists and the state dump registers them from the same lists, so
// a field cannot be added to one and missed by the other.
//
// Defaults with commas are parenthesised for the preprocessor.

#include "protocol/score_scripts.h"

// Persistent totals (restored and saved by the save data).
#define VELMORA_MODULES_PERSISTENT(X)                  \
    X(int, versionCode, 2)                             \
    X(int, totalKey, 10)                               \
    X(int, totalCoin, 0)                               \
    X(float, totalScore, 100)                          \
    X(int, totalSkis, 5)                               \
    X(int, totalScoreBooster, 0)                       \
    X(int, totalHeadStart, 0)                          \
    X(int, totalMysteryBox, 0)                         \
    X(std::string, codeHeroUse, "001")                 \
    X(std::string, codeSkisUse, "001")                 \
    X(StringList, listHeroUnlock, (StringList{"001"})) \
    X(StringList, listSkisUnlock, (StringList{"001"})) \
    X(int, levelUpgradePower, 0)                       \
    X(int, levelUpgradeMagnet, 0)                      \
    X(int, levelUpgradeRocket, 0)                      \
    X(int, levelUpgradeXPoint, 0)                      \
    X(int, levelUpgradeCable, 0)                       \
    X(int, levelUpgradeSkis, 0)                        \
    X(std::string, bonusFacebook, "No")                \
    X(int, coinMaxInvite, 5000)                        \
    X(int, coinBonusInvite, 300)                       \
    X(std::string, gameGuide, "YES")                   \
    X(int, bonusFirst, 0)                              \
    X(int, bonusWin, 0)                                \
    X(int, totalWin, 0)                                \
    X(int, clickRate, 0)

// State of the run in progress.
#define VELMORA_MODULES_RUN(X)                         \
    X(StatusGame, statusGame, StatusGame::menu)        \
    X(bool, startBonusRoad, false)                     \
    X(float, speedGame, 0.78f)                         \
    X(float, maxSpeedGame, 1.5f)                       \
    X(float, moreSpeedAni, 0)                          \
    X(float, maxSpeedAni, 1.75f)                       \
    X(float, speedAddMoreUse, 1)                       \
    X(float, speedSlowCollider, 0)                     \
    X(float, speedAddUseRocket, 2)                     \
    X(int, coinPlayer, 0)                              \
    X(float, scorePlayer, 0)                           \
    X(float, totalScoreNow, 0)                         \
    X(int, xPointPlayer, 1)                            \
    X(int, numberXpoint, 1)                            \
    X(int, timeSaveMe, 0)                              \
    X(bool, showScorePlay, false)                      \
    X(bool, autoTapPlay, false)                        \
    X(std::string, nextPageOpenBox, "ShowAchievement") \
    X(int, distanceEnemy, 1)                           \
    X(int, timeFarEnemy, 5)                            \
    X(bool, runAffterDownBonus, false)                 \
    X(bool, runGameOverEffect, false)                  \
    X(bool, getPointFirst, false)                      \
    X(int, oldTypeMessage, 2)

// Power-ups.
#define VELMORA_MODULES_POWERUPS(X)       \
    X(bool, useSkis, false)               \
    X(bool, usePower, false)              \
    X(bool, useMagnet, false)             \
    X(bool, useRocket, false)             \
    X(bool, useJumper, false)             \
    X(bool, useXPoint, false)             \
    X(bool, useCable, false)              \
    X(bool, useBonus, false)              \
    X(Pair, timeUseSkis, (Pair(10, 12)))  \
    X(Pair, timeUsePower, (Pair(5, 10)))  \
    X(Pair, timeUseMagnet, (Pair(5, 10))) \
    X(Pair, timeUseRocket, (Pair(5, 10))) \
    X(Pair, timeUseXPoint, (Pair(5, 10))) \
    X(Pair, timeUseCable, (Pair(5, 10)))  \
    X(int, maxLevelItem, 10)              \
    X(float, timeAddPerLevel, 3)          \
    X(bool, allowUseHoverbike, true)      \
    X(int, maxHoverboard, 9999)           \
    X(int, maxHeadstart, 10)              \
    X(int, maxScorebooster, 7)            \
    X(float, rangeReborn, 100)            \
    X(float, rangeRunObj, 100)            \
    X(float, rangeShowCoin, 50)           \
    X(float, rangeTakeOff, 30)            \
    X(float, rangeHireBack, 10)           \
    X(float, timeShowChest, 1.5f)

// Player settings.
#define VELMORA_MODULES_SETTINGS(X) \
    X(int, indexLanguage, 0)        \
    X(int, autoCheckLang, 1)        \
    X(int, volumeBackground, 1)     \
    X(int, volumeAction, 1)         \
    X(int, reducedEffect, 0)        \
    X(int, skyEffect, 0)            \
    X(int, valueSensitivity, 60)    \
    X(int, countryEnemy, 1)         \
    X(int, curvedWorld, 1)          \
    X(int, totalUseGame, 0)         \
    X(int, stepGuide, 0)            \
    X(int, indexTypeTerrain, 0)     \
    X(int, indexRunTerrain, 0)      \
    X(float, pointRunTerrain, 0)    \
    X(float, pointHeroTerrain, 0)   \
    X(std::string, listCodeTerrain, "")

// The score scripts of the local server; their names are the protocol's.
#define VELMORA_LOOPBACK_SCRIPT(name) (std::string("http://127.0.0.1:8642/") + protocol::name)

// Social network, score server, purchases and adverts. The hosts are
// configuration: the app points the addresses at the game's own server.
#define VELMORA_MODULES_ONLINE(X)                                                            \
    X(std::string, fbID, "Null")                                                             \
    X(std::string, fbName, "Null")                                                           \
    X(std::string, fbLinkAvatar, "Null")                                                     \
    X(Picture, fbMyAvatar, nullptr)                                                          \
    X(Picture, fbEnemyAvatar, nullptr)                                                       \
    X(StringList, fbAvatarEnemy, {})                                                         \
    X(StringList, fbNameEnemy, {})                                                           \
    X(FloatList, fbHighScore, {})                                                            \
    X(Color, colorListLine, (Color(235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1)))            \
    X(std::string, linkStoreGame, "http://127.0.0.1:8642/Store/Velmora")                     \
    X(std::string, linkIconGame, "http://127.0.0.1:8642/Others/Icons/IconTramolo.png")       \
    X(std::string, linkChange, "http://127.0.0.1:8642/Others/ChangeLink.php")                \
    X(std::string, linkShortFB, "http://127.0.0.1:8642/Velmora")                             \
    X(std::string, linkPost, VELMORA_LOOPBACK_SCRIPT(kPostScoreScript))                      \
    X(std::string, linkGet, VELMORA_LOOPBACK_SCRIPT(kWorldBoardScript))                      \
    X(std::string, linkGetCountry, VELMORA_LOOPBACK_SCRIPT(kCountryBoardScript))             \
    X(std::string, linkGetDataMultiplayer, VELMORA_LOOPBACK_SCRIPT(kMultiplayerBoardScript)) \
    X(std::string, linkGetMissions, VELMORA_LOOPBACK_SCRIPT(kMissionScript))                 \
    X(std::string, linkGetChallenge, VELMORA_LOOPBACK_SCRIPT(kChallengeScript))              \
    X(std::string, linkGeocoder, "http://127.0.0.1:8642/")                                   \
    X(float, requestTime, 0.1f)                                                              \
    X(float, maxTime, 10)                                                                    \
    X(StringList, listProductID, (StringList{"ProductCoinA", "ProductKeyA"}))                \
    X(std::string, itemBonusViewAds, "Skis")                                                 \
    X(Pair, numberSkisBonus, (Pair(1, 3)))                                                   \
    X(Pair, numberKeyBonus, (Pair(1, 2)))                                                    \
    X(int, timeShowInterstitial, 1)                                                          \
    X(int, runTimeShowInterstitial, 0)                                                       \
    X(std::string, codeHeroReward, "002")                                                    \
    X(std::string, codeSkisReward, "002")

// Missions, challenges and the online race.
#define VELMORA_MODULES_MISSIONS(X)      \
    X(MissionsList, listMissions, {})    \
    X(ChallengeList, listChallenge, {})  \
    X(bool, newMissions, false)          \
    X(bool, newChallenge, false)         \
    X(std::string, dataMissionsUse, "")  \
    X(std::string, dataChallengeUse, "") \
    X(std::string, dataMissionsNew, "")  \
    X(std::string, dataChallengeNew, "") \
    X(std::string, dataMissionsOld, "")  \
    X(std::string, dataChallengeOld, "") \
    X(int, indexItemMissions, 0)         \
    X(int, totalItemMissions, 0)         \
    X(int, runItemMissions, 0)           \
    X(int, indexBonusMissions, 0)        \
    X(int, totalBonusMissions, 0)        \
    X(int, indexBonusChallenge, 0)       \
    X(int, totalBonusChallenge, 0)       \
    X(StringList, listTextRequire, {})   \
    X(StringList, listTextColect, {})    \
    X(bool, autoGetMissions, true)       \
    X(bool, autoGetChallenge, true)      \
    X(std::string, namePlayOnline, "")   \
    X(std::string, nameRoomOnline, "")   \
    X(StringList, listNamePlayer, {})    \
    X(bool, startViewOnline, false)      \
    X(int, winNow, 0)                    \
    X(int, loseNow, 0)                   \
    X(int, failNow, 0)

// The 24 sound clips, assigned by the resource list at start-up.
#define VELMORA_MODULES_CLIPS(X)               \
    X(AudioClipRef, audioBackgrond, nullptr)   \
    X(AudioClipRef, audioRoadBonus, nullptr)   \
    X(AudioClipRef, audioButton, nullptr)      \
    X(AudioClipRef, audioTapPlay, nullptr)     \
    X(AudioClipRef, audioOpenBox, nullptr)     \
    X(AudioClipRef, audioSwipeMove, nullptr)   \
    X(AudioClipRef, audioSwipeUp, nullptr)     \
    X(AudioClipRef, audioSwipeDown, nullptr)   \
    X(AudioClipRef, audioUpSkis, nullptr)      \
    X(AudioClipRef, audioCollider, nullptr)    \
    X(AudioClipRef, audioColliderDie, nullptr) \
    X(AudioClipRef, audioSurprise, nullptr)    \
    X(AudioClipRef, audioShowMessage, nullptr) \
    X(AudioClipRef, audioRocket, nullptr)      \
    X(AudioClipRef, audioCable, nullptr)       \
    X(AudioClipRef, audioTrapoline, nullptr)   \
    X(AudioClipRef, audioBrokenGlass, nullptr) \
    X(AudioClipRef, audioParReborn, nullptr)   \
    X(AudioClipRef, audioParColSkis, nullptr)  \
    X(AudioClipRef, audioBonusText, nullptr)   \
    X(AudioClipRef, audioEatBonusBox, nullptr) \
    X(AudioClipRef, audioPoStart, nullptr)     \
    X(AudioClipRef, audioPoNear, nullptr)      \
    X(AudioClipRef, audioPoFar, nullptr)

// Sound channels, clips and the rising coin pitch.
#define VELMORA_MODULES_AUDIO(X)    \
    X(ChannelList, audioSource, {}) \
    VELMORA_MODULES_CLIPS(X)        \
    X(float, maxPitchCoin, 0.95f)   \
    X(float, minPitchCoin, 0.75f)   \
    X(float, pitchCoin, 0.95f)      \
    X(float, numChangePith, 0.04f)  \
    X(float, oldTime, 0)            \
    X(float, oldTimePlayCoin, 0)    \
    X(Pair, KTCScenes, (Pair(480, 800)))

// Scene objects, templates and assets filled at start-up by the pages, the
// resource lists and the loading screen.
#define VELMORA_MODULES_SCENE(X)                                \
    X(ObjectRef, containMainGame, {})                           \
    X(ObjectRef, containHeroConstruct, {})                      \
    X(ObjectRef, containAchievement, {})                        \
    X(ObjectRef, containShopItem, {})                           \
    X(ObjectRef, containHighScore, {})                          \
    X(ObjectRef, containOpenBox, {})                            \
    X(LabelRef, textCoinPlay, {})                               \
    X(LabelRef, textScorePlay, {})                              \
    X(LabelRef, textXPointPlay, {})                             \
    X(LabelRef, textHighScore, {})                              \
    X(ObjectRef, containMesItems, {})                           \
    X(ObjectRef, containButtonBuy, {})                          \
    X(ObjectRef, containEffectAddPoint, {})                     \
    X(Template, panelShowEatItemsLeft, {})                      \
    X(Template, panelShowEatItemsRight, {})                     \
    X(Template, panelEffectAddPoint, {})                        \
    X(ObjectRef, panelHighScoreNow, {})                         \
    X(ObjectRef, panelViewEnemy, {})                            \
    X(ObjectRef, panelGameGuide, {})                            \
    X(ObjectRef, panelMissions, {})                             \
    X(ObjectRef, panelChallenge, {})                            \
    X(ObjectRef, panelBonus, {})                                \
    X(ObjectRef, panelCrackGlass, {})                           \
    X(ObjectRef, panelBGEffectBonus, {})                        \
    X(ObjectRef, panelTextEffectBonus, {})                      \
    X(ObjectRef, panelTextEffectWinLose, {})                    \
    X(ObjectRef, panelFakeCity, {})                             \
    X(ObjectRef, parSpeedFly, {})                               \
    X(ObjectRef, parReborn, {})                                 \
    X(ObjectRef, parSkisCollider, {})                           \
    X(ObjectRef, mesSaveMeBox, {})                              \
    X(ObjectRef, mesNotEnoughKey, {})                           \
    X(ObjectRef, bonusFirstBox, {})                             \
    X(ObjectRef, resultOnlineBox, {})                           \
    X(ObjectRef, parentResultOnline, {})                        \
    X(ItemAddHero, itemShoeLeft, {})                            \
    X(ItemAddHero, itemShoeRight, {})                           \
    X(ItemAddHero, itemMagnet, {})                              \
    X(ItemAddHero, itemRocket, {})                              \
    X(ItemAddHero, itemCable, {})                               \
    X(ObjectRef, mainCharacter, {})                             \
    X(PictureList, listIconItem, {})                            \
    X(PictureList, listIconBonus, {})                           \
    X(Picture, iconHeadStart, nullptr)                          \
    X(Picture, iconScoreBooster, nullptr)                       \
    X(Picture, iconAvatarNull, nullptr)                         \
    X(TemplateList, listHeroUse, {})                            \
    X(TemplateList, listSkisUse, {})                            \
    X(ObjectRef, listResources, {})                             \
    X(ObjectRef, poolTerrains, {})                              \
    X(ObjectRef, poolOthers, {})                                \
    X(ComponentRef<FacebookController>, facebookController, {}) \
    X(ComponentRef<NetworkMagnager>, networkManager, {})        \
    X(LabelRef, textDebug, {})

// Joins the groups into the one list that Modules expands, so a new group becomes real fields only
// once it is added here. The clips arrive through the audio group, which expands them itself;
// naming them here too would declare each clip twice and fail to compile. X must take exactly
// three arguments. The preprocessor splits on commas outside round brackets, and braces or angle
// brackets do not protect them: (Pair(10, 12)) passes as one default, while a bare type with two
// template arguments would be split. Each line but the last needs its trailing backslash, or the
// list ends early.
#define VELMORA_MODULES_ALL_FIELDS(X) \
    VELMORA_MODULES_PERSISTENT(X)     \
    VELMORA_MODULES_RUN(X)            \
    VELMORA_MODULES_POWERUPS(X)       \
    VELMORA_MODULES_SETTINGS(X)       \
    VELMORA_MODULES_ONLINE(X)         \
    VELMORA_MODULES_MISSIONS(X)       \
    VELMORA_MODULES_AUDIO(X)          \
    VELMORA_MODULES_SCENE(X)

// The run state, by name; the defaults are the ones above. RebornGame puts
// back the per-life part when a run continues after a crash; ResetGame puts
// back all of it before every run. Persistent totals, settings and tuning are
// never in these lists.
#define VELMORA_MODULES_RESET_PER_LIFE(X) \
    X(speedAddMoreUse)                    \
    X(useSkis)                            \
    X(usePower)                           \
    X(useMagnet)                          \
    X(useRocket)                          \
    X(useJumper)                          \
    X(useXPoint)                          \
    X(useCable)                           \
    X(useBonus)                           \
    X(runGameOverEffect)                  \
    X(getPointFirst)

// Expands the per-life names first and then adds its own, so a name belongs in only one of the two
// lists. The choice decides what survives a continue: coinPlayer, scorePlayer, speedGame and
// timeSaveMe stand here, outside the per-life part, so a player who crashes with 40 coins still
// has 40 after continuing, while a new run starts from 0 coins and speed 0.78. Moving one of them
// into the per-life list would wipe it at every continue. The names come from several field
// groups, among them allowUseHoverbike, pitchCoin, totalMysteryBox and startViewOnline, so a
// field's group does not tell whether it is reset.
#define VELMORA_MODULES_RESET_PER_RUN(X) \
    VELMORA_MODULES_RESET_PER_LIFE(X)    \
    X(statusGame)                        \
    X(startBonusRoad)                    \
    X(speedGame)                         \
    X(coinPlayer)                        \
    X(scorePlayer)                       \
    X(xPointPlayer)                      \
    X(numberXpoint)                      \
    X(allowUseHoverbike)                 \
    X(distanceEnemy)                     \
    X(timeSaveMe)                        \
    X(totalMysteryBox)                   \
    X(pitchCoin)                         \
    X(oldTime)                           \
    X(showScorePlay)                     \
    X(startViewOnline)
