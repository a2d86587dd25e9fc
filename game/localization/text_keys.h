#pragma once
// The text keys of the game's text table, in table order. X-macro lists so the
// accessors, the key enumeration and the data check are generated from one
// list and can never drift apart.

// X(key): a text with one entry per language.
#define VELMORA_TEXT_KEYS(X)  \
    X(menuWaitMoment)         \
    X(menuTapToPlay)          \
    X(menuGetFree)            \
    X(menuOn)                 \
    X(menuOff)                \
    X(menuLow)                \
    X(menuMedium)             \
    X(menuHigh)               \
    X(menuFriend)             \
    X(menuCountry)            \
    X(menuApply)              \
    X(menuCancel)             \
    X(menuUpVideo)            \
    X(menuMissions)           \
    X(menuChallenge)          \
    X(menuTitleMissions)      \
    X(menuTitleChallenge)     \
    X(menuNoMissions)         \
    X(menuNoChallenge)        \
    X(menuNoteMissions)       \
    X(menuNoteChallenge)      \
    X(menuTopRun)             \
    X(menuHero)               \
    X(menuShop)               \
    X(menuOnline)             \
    X(menuPlay)               \
    X(menuGetHoverboard)      \
    X(menuGetKeys)            \
    X(menuShare)              \
    X(menuButtonShare)        \
    X(menuNoteShare)          \
    X(menuInvite)             \
    X(menuButtonInvite)       \
    X(menuNoteInvite)         \
    X(menuFindOpponents)      \
    X(menuRate)               \
    X(menuButtonRate)         \
    X(menuNoteRate)           \
    X(menuNoteHoverboard)     \
    X(menuNoteKeys)           \
    X(menuPleaseWait)         \
    X(menuClickView)          \
    X(menuSetting)            \
    X(menuLanguage)           \
    X(menuBGMusic)            \
    X(menuActionSound)        \
    X(menuLevelEffect)        \
    X(menuSkyEffect)          \
    X(menuSensitivity)        \
    X(menuSpeedJump)          \
    X(menuCompititor)         \
    X(menuCurvedWorld)        \
    X(menuPrivacyPolicy)      \
    X(menuQuitGame)           \
    X(menuInforDetail)        \
    X(menuInforStart)         \
    X(menuInforEnd)           \
    X(menuMessageInvite)      \
    X(menuTitleInvite)        \
    X(playBonus)              \
    X(playRoad)               \
    X(playWinTop)             \
    X(playLoseTop)            \
    X(playWinDown)            \
    X(playLoseDown)           \
    X(playYouWin)             \
    X(playYouLose)            \
    X(playCoins)              \
    X(playWinXTimes)          \
    X(playBonusTitle)         \
    X(playBonusButton)        \
    X(playBonusContent)       \
    X(playHighScore)          \
    X(playSwipeLeft)          \
    X(playSwipeRight)         \
    X(playSwipeUp)            \
    X(playSwipeDown)          \
    X(playUseHoverboard)      \
    X(playUseHoverbike)       \
    X(playBeginMove)          \
    X(playSaveMe)             \
    X(playSetting)            \
    X(playGoHome)             \
    X(playStartIn)            \
    X(playKeyNeed)            \
    X(heroCharacters)         \
    X(heroHoverboard)         \
    X(heroNotEnough)          \
    X(heroSelected)           \
    X(heroUnlocked)           \
    X(topScore)               \
    X(topNoName)              \
    X(topLoginNameTaken)      \
    X(topLoginFailed)         \
    X(topDoubleCoin)          \
    X(topLoading)             \
    X(topTopFriend)           \
    X(topTopCountry)          \
    X(topTopWorld)            \
    X(topTopMultiplayer)      \
    X(topLoginFacebook)       \
    X(topNoteGetStart)        \
    X(topNoteGetEnd)          \
    X(shopButtonBuy)          \
    X(shopBuyItem)            \
    X(shopUpgrades)           \
    X(shopBuyCoin)            \
    X(shopBuyKey)             \
    X(shopSingleUse)          \
    X(shopTotal)              \
    X(shopUseRight)           \
    X(shopNotEnough)          \
    X(shopMaxLevel)           \
    X(shopMaxNumber)          \
    X(shopStartPurchase)      \
    X(shopEndCoinPurchase)    \
    X(shopEndKeysPurchase)    \
    X(shopHoverboard)         \
    X(shopChestBox)           \
    X(shopHeadStart)          \
    X(shopScoreBooster)       \
    X(shopJetpack)            \
    X(shopSneaker)            \
    X(shopCoinMagnet)         \
    X(shop2xMultiplier)       \
    X(shopHoverbike)          \
    X(shopDetailUpgrades)     \
    X(shopDetailHoverboard)   \
    X(shopDetailChestbox)     \
    X(shopDetailHeadstart)    \
    X(shopDetailScoreBooster) \
    X(otherNewHighScore)      \
    X(otherTapContinue)       \
    X(otherTapOpen)           \
    X(notifiTitle)            \
    X(notifiContent)

// X(key, entries): one list of per-language texts for each character,
// hoverboard, package or reward, in the order of the owning list.
#define VELMORA_NESTED_TEXT_KEYS(X) \
    X(heroInfoHero, 7)              \
    X(heroInfoHoverboard, 10)       \
    X(shopPackage, 3)               \
    X(otherNameItemBonus, 5)        \
    X(otherInfoItemBonus, 5)
