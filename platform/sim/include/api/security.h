// Process tokens: a process's integrity level (the mandatory label of its token).
#pragma once
#include "types.h"

// Gives the pieces for reading a process's integrity level: open its token with TOKEN_QUERY, fetch
// the TokenIntegrityLevel information, and take the last subauthority of the label's SID.
#define TOKEN_QUERY 0x0008
#define SE_GROUP_INTEGRITY 0x00000020L
// The levels lie 0x1000 apart and values between them are possible, so compare by range rather
// than equality.
#define SECURITY_MANDATORY_UNTRUSTED_RID 0x00000000L
#define SECURITY_MANDATORY_LOW_RID 0x00001000L
#define SECURITY_MANDATORY_MEDIUM_RID 0x00002000L
#define SECURITY_MANDATORY_HIGH_RID 0x00003000L
#define SECURITY_MANDATORY_SYSTEM_RID 0x00004000L

typedef unsigned char UCHAR;
typedef UCHAR* PUCHAR;
typedef PVOID PSID;

typedef enum _TOKEN_INFORMATION_CLASS {
  TokenUser = 1,
  TokenIntegrityLevel = 25,
} TOKEN_INFORMATION_CLASS;

typedef struct _SID_AND_ATTRIBUTES {
  // Points into the buffer that GetTokenInformation filled, so that buffer must outlive its use
  // and be larger than the structure itself.
  PSID Sid;
  DWORD Attributes;
} SID_AND_ATTRIBUTES, *PSID_AND_ATTRIBUTES;

typedef struct _TOKEN_MANDATORY_LABEL {
  SID_AND_ATTRIBUTES Label;
} TOKEN_MANDATORY_LABEL, *PTOKEN_MANDATORY_LABEL;

HANDLE GetCurrentProcess(void);
BOOL OpenProcessToken(HANDLE ProcessHandle, DWORD DesiredAccess, HANDLE* TokenHandle);
BOOL GetTokenInformation(HANDLE TokenHandle, TOKEN_INFORMATION_CLASS TokenInformationClass, LPVOID TokenInformation,
                         DWORD TokenInformationLength, LPDWORD ReturnLength);
PUCHAR GetSidSubAuthorityCount(PSID pSid);
// The index is zero-based; the integrity level is at the subauthority count minus one.
DWORD* GetSidSubAuthority(PSID pSid, DWORD nSubAuthority);
