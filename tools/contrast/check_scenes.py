#!/usr/bin/env python3
"""The text contrast of every scene and of the first-start prompt in one theme: runs the game
headless into each, takes a screenshot with its label report and checks it (check_contrast.py).

usage: check_scenes.py GAME_BINARY OUT_DIR [--theme high_contrast] [--min 4.5] [--size 540x960]
                       [--text-size 100] [--lang en] [--popups]

--popups adds the game's popups (PopupsScene, one run each); --lang picks the language the game
starts in. Prints the lowest contrast per scene; exits 1 when a label of any scene is below --min."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_contrast  # noqa: E402

# The scenes a player reaches; a returning player answered the first-start prompts.
SCENES = ['MainMenuScene', 'MapScene', 'GameScene', 'SettingsScene', 'PopupsScene']
ANSWERED = {'KVR_appPolicyAccepted': 1, 'KVR_userAge': 30, 'KVR_hasTargetedAdsConsent': 1}
POPUPS = ['LevelComplete', 'PackComplete', 'Pause', 'Message', 'Info', 'NoInternet', 'Language', 'SignIn',
          'SignInError', 'WordReview']


def option(argv, name, default):
    return argv[argv.index(name) + 1] if name in argv else default


def shoot(binary, out_dir, name, scene, theme, size, answered, text_size='100', lang=None, popup=None):
    data = os.path.join(out_dir, name + '.data')
    os.makedirs(data, exist_ok=True)
    prefs = os.path.join(data, 'prefs.json')
    if os.path.exists(prefs):
        os.remove(prefs)
    if answered:
        with open(prefs, 'w', encoding='utf-8') as f:
            json.dump(ANSWERED, f)
    shot = os.path.join(out_dir, name + '.png')
    report = os.path.join(out_dir, name + '.labels.json')
    cmd = [binary, '--headless', '--scene', scene, '--data-dir', data, '--theme', theme, '--size', size,
           '--frames', '150', '--screenshot', shot, '--label-report', report, '--text-size', text_size]
    env = dict(os.environ)
    if lang:
        env['LANGUAGE'] = lang
    if popup:
        env['LETTERBLOOM_POPUP'] = popup
    run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    if run.returncode != 0:
        raise RuntimeError(f'{name}: the game exited {run.returncode}: {run.stderr.strip()[-400:]}')
    return shot, report


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    binary, out_dir = argv[1], argv[2]
    theme = option(argv, '--theme', 'high_contrast')
    minimum = float(option(argv, '--min', '4.5'))
    size = option(argv, '--size', '540x960')
    text_size = option(argv, '--text-size', '100')
    lang = option(argv, '--lang', None)
    os.makedirs(out_dir, exist_ok=True)
    runs = [('FirstStartPrompt', 'StartupScene', False, None)] + [(s, s, True, None) for s in SCENES]
    if '--popups' in argv:
        runs += [(p + 'Popup', 'PopupsScene', True, p) for p in POPUPS]
    failed = False
    for name, scene, answered, popup in runs:
        try:
            shot, report = shoot(binary, out_dir, name, scene, theme, size, answered, text_size, lang, popup)
        except RuntimeError as e:
            print(e)
            failed = True
            continue
        if check_contrast.main(['check_contrast.py', shot, report, '--min', str(minimum)]) != 0:
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
