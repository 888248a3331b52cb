-- The mall window's two functions the mall manager calls: the goods came
-- ("Mall.Fun_OpenResult") and the player chose to recharge
-- ("OpenToChargeNet"). Each call prints its line and is counted in
-- MallCalls under its name, which a host may read.
Mall = Mall or {}
MallCalls = MallCalls or {}

local function called(name)
  MallCalls[name] = (MallCalls[name] or 0) + 1
  print("script: " .. name)
end

function Mall.Fun_OpenResult()
  called("Mall.Fun_OpenResult")
end

function OpenToChargeNet()
  called("OpenToChargeNet")
end
