-- The first script of the world's start list, with LoadAllLua, which the
-- world calls once the list has run. Every sample script says what ran
-- through print, one line per call.
print("script: LoadLua.lua")

function LoadAllLua()
  print("script: LoadAllLua")
end
