-- A script of the world's start list; it only says that it ran.
print("script: SetHpChange.lua")
