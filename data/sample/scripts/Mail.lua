-- The mail window of the sample: Mail.Open asks for the mails; Mail.List
-- prints them; Mail.Read opens one and takes its attachments; Mail.Send
-- writes to Wolfie (9001).
Mail = Mail or {}

function Mail.Open()
  DT_GetServerEmailInfo()
end

function Mail.List()
  for _, m in ipairs(DT_GetEmailInfo() or {}) do
    print("script: mail " .. m.id .. " '" .. m.title .. "' from " .. m.name)
  end
end

function Mail.Read(id)
  local m = DT_GetOneEmailInfo(id)
  if not m then return end
  DT_OpenEmail(id)
  DT_ReceiveEmail(id)
  print("script: mail '" .. m.title .. "' opened, " .. m.count .. " attachment taken")
end

function Mail.Send()
  if DT_SendEmail(9001, "", "Wolfie", "hi", 0, "0", "0") then
    print("script: mail to Wolfie sent")
  end
end
