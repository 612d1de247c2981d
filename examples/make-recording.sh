#!/usr/bin/env bash
# Writes Recording.mht: a small recording laid out as the Windows Steps
# Recorder saves one on a Chinese system (MIME parts, CR LF line ends, no
# byte-order mark at the start, the data block in main.htm, screenshots in
# base64 after it). The screenshots are stand-in JPEG bytes, not pictures.
#
#   bash examples/make-recording.sh [output]   (default: examples/Recording.mht)
set -euo pipefail
cd "$(dirname "$0")"
output="${1:-Recording.mht}"
boundary='=_NextPart_SMP_1d9e2b7c4f3a8e0_6b4c2a19'
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# step NUMBER TIME PID ACTION X,Y DESCRIPTION PROGRAM-DESCRIPTION FILE COMMAND-LINE
step() {
  local number=$1 time=$2 pid=$3 action=$4 xy=$5 description=$6 program=$7 file=$8 command=$9
  cat <<XML
      <EachAction ActionNumber="$number" Time="$time" Pid="$pid" ProgramId="0000f519feec486de87ed73cb92d3cac802400000000" FileId="0000a2d0f84c1e23f1b8c3e9ad7d4d2c1b4f7e6a9c00" FileVersion="10.0.19041.3636 (WinBuild.160101.0800)" FileDescription="$program" FileCompany="Microsoft Corporation" FileName="$file" CommandLine="$command">
        <Description>$description</Description>
        <Action>$action</Action>
        <CursorCoordsXY>$xy</CursorCoordsXY>
        <ScreenCoordsXYWH>0,0,1920,1080</ScreenCoordsXYWH>
        <UIAStack>
          <Level BoundingRectangle="0,0,1920,1080" ControlType="窗格" LocalizedControlType="窗格" Name="桌面 1" ProcessId="$pid" />
          <Level BoundingRectangle="$xy,48,48" ControlType="按钮" LocalizedControlType="按钮" Name="" ProcessId="$pid" />
        </UIAStack>
        <ScreenshotFileName>screenshot$(printf %04d "$number").JPEG</ScreenshotFileName>
      </EachAction>
XML
}

explorer='Windows 资源管理器'
excel='Microsoft Excel'
excel_exe='"C:\Program Files\Microsoft Office\root\Office16\EXCEL.EXE" /dde'

{
  cat <<HEAD
From: 
Subject: 
Date: 
MIME-Version: 1.0
Content-Type: multipart/related; type="text/html";
	boundary="$boundary"

This is a multi-part message in MIME format.

--$boundary
Content-Type: text/html; charset="UTF-8"
Content-Transfer-Encoding: 8bit
Content-Location: main.htm

<!DOCTYPE html>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8"/>
<title>录制的步骤</title>
<link rel="stylesheet" type="text/css" href="main.css"/>
</head>
<body>
<xml id="recordeddata">
<script id="myXML" type="text/xml">
<?xml version="1.0" encoding="UTF-8"?>
<Report>
  <System Id="1" Version="10.0.19045" Build="19045" ServicePack="0" Lang="zh-CN" Name="DESKTOP-4K2Q7VB" Architecture="x64" Locale="zh-CN" Resolution="1920,1080" />
  <UserActionData>
    <RecordSession SessionId="1" StartTime="9:59:45" StopTime="10:00:34" ActionCount="10" MissedActionCount="0">
HEAD
  step 1 9:59:48 9584 鼠标左键单击 152,1058 '用户在"开始 (按钮)"上左键单击' "$explorer" EXPLORER.EXE 'C:\Windows\Explorer.EXE'
  step 2 9:59:52 9584 鼠标左键双击 640,402 '用户在"月度报表.xlsx (列表项目)"上左键双击' "$explorer" EXPLORER.EXE 'C:\Windows\Explorer.EXE'
  step 3 9:59:57 11320 键盘输入 0,0 '用户在"名称框 (编辑)"中键盘输入 [... A1 回车]' "$excel" EXCEL.EXE "$excel_exe"
  step 4 10:00:03 11320 鼠标右键单击 640,402 '用户在"A1 (数据项目)"上右键单击' "$excel" EXCEL.EXE "$excel_exe"
  cat <<'COMMENT'
      <EachAction ActionNumber="5" Time="10:00:06">
        <UserComment>右键菜单里选"设置单元格格式"，
然后关闭菜单</UserComment>
        <ScreenCoordsXYWH>0,0,1920,1080</ScreenCoordsXYWH>
        <HighlightXYWH>612,380,220,310</HighlightXYWH>
        <ScreenshotFileName>screenshot0005.JPEG</ScreenshotFileName>
      </EachAction>
COMMENT
  step 6 10:00:11 11320 鼠标拖动开始 300,220 '用户在"B2 (数据项目)"上开始拖动' "$excel" EXCEL.EXE "$excel_exe"
  step 7 10:00:13 11320 鼠标拖动结束 812,540 '用户在"F9 (数据项目)"上结束拖动' "$excel" EXCEL.EXE "$excel_exe"
  step 8 10:00:20 11320 鼠标滚轮向下滚动 812,540 '用户在"工作表 (表格)"上向下滚动鼠标滚轮' "$excel" EXCEL.EXE "$excel_exe"
  step 9 10:00:20 11320 鼠标滚轮向下滚动 812,540 '用户在"工作表 (表格)"上向下滚动鼠标滚轮' "$excel" EXCEL.EXE "$excel_exe"
  step 10 10:00:31 11320 鼠标左键单击 1892,12 '用户在"关闭 (按钮)"上左键单击' "$excel" EXCEL.EXE "$excel_exe"
  cat <<TAIL
    </RecordSession>
  </UserActionData>
</Report>
</script>
</xml>
<div id="Title">录制的步骤</div>
<div id="Steps">
<p>步骤 1: 用户在"开始 (按钮)"上左键单击 (9:59:48)</p>
<p>步骤 5: 右键菜单里选"设置单元格格式"，然后关闭菜单 (10:00:06)</p>
</div>
</body>
</html>

--$boundary
Content-Type: text/css; charset="UTF-8"
Content-Location: main.css

body { font-family: "Microsoft YaHei", sans-serif; font-size: 10pt; }
.StepTitle { font-weight: bold; }
TAIL
  for n in 1 2; do
    printf -- '\n--%s\nContent-Type: text/html; charset="UTF-8"\nContent-Location: slide%04d.htm\n\n' "$boundary" "$n"
    # Later HTML parts start with a byte-order mark.
    printf '\xEF\xBB\xBF<html><body><img src="screenshot%04d.JPEG" alt="步骤 %d"/></body></html>\n' "$n" "$n"
  done
  seed=20240917
  for n in 1 2 3 4 5 6 7 8 9 10; do
    printf -- '\n--%s\nContent-Type: image/jpeg\nContent-Transfer-Encoding: base64\nContent-Location: screenshot%04d.JPEG\n\n' "$boundary" "$n"
    bytes='\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00'
    for ((i = 0; i < 1200; i++)); do
      seed=$(((seed * 1103515245 + 12345) % 2147483648))
      printf -v hex '\\x%02X' $(((seed >> 16) & 255))
      bytes+=$hex
    done
    bytes+='\xFF\xD9'
    printf "$bytes" | base64 -w 76
  done
  printf -- '\n--%s--\n' "$boundary"
} > "$work/recording.lf"

# CR LF line ends, and none after the closing boundary.
sed 's/$/\r/' "$work/recording.lf" | head -c -2 > "$output"
